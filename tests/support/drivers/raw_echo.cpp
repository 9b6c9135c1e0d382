// A trivial raw-mode echo: every byte typed is written straight back. The yardstick for
// how fast a key can come back on a pseudo-terminal at all.
#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  char byte = 0;
  while (read(STDIN_FILENO, &byte, 1) == 1 && byte != 4) {
    if (write(STDOUT_FILENO, &byte, 1) != 1) break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
