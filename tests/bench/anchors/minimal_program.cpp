// The yardstick of start-up: the least a C++ program does to show a line on the
// terminal. It then waits for a line, so that its memory can be read while it runs.
#include <iostream>
#include <string>

int main() {
  std::cout << "T E L V O R A  D I A L V A N E" << std::endl;
  std::string line;
  std::getline(std::cin, line);
  return 0;
}
