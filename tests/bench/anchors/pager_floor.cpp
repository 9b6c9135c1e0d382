// The floor of a listing shown page by page: a raw-mode pager that writes 24 lines of a
// file, then the listing's prompt, in one write, and waits for a key before the next
// page; at the end the count, and a last key. The least any program can do for a page
// on a terminal.
//
//   pager_floor FILE
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kLinesPerPage = 24;

bool WaitForKey() {
  char byte = 0;
  return read(STDIN_FILENO, &byte, 1) == 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) return 1;
  termios saved{};
  tcgetattr(STDIN_FILENO, &saved);
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  // A page goes out in one write.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

  std::string line;
  int on_page = 0;
  int total = 0;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::fputs(line.c_str(), stdout);
    std::fputs("\r\n", stdout);
    ++total;
    if (++on_page == kLinesPerPage) {
      std::fputs("<<< Press Any Key For More >>>\r\n", stdout);
      std::fflush(stdout);
      if (!WaitForKey()) break;
      on_page = 0;
    }
  }
  std::printf(" %d  Cities Currently Reachable\r\n", total);
  std::fflush(stdout);
  WaitForKey();
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}
