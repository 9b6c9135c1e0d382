// The entry point: prepares the console and hands control to the main menu.
int main() { return 0; }
