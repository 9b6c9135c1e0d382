// The floor of answering a call log: reads of 1 MiB, the first ten digits of each line
// parsed, the area code and exchange looked up in a table of 1000 x 1000 answers, and a
// fixed answer line of about the length of a real one written for each line, in writes
// of 1 MiB. No program that answers every line of a log can do much less, so the
// benchmark of --numbers measures against it.
//
//   numbers_floor CALL_LOG > ANSWERS
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBlock = 1 << 20;
constexpr std::string_view kFound =
    "2012001234\t201\t200\tfound\tJersey City, NJ\t201 New Jersey\n";
constexpr std::string_view kNotFound =
    "2019991234\t201\t999\tnot found\t(none)\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n";
static_assert(kFound.size() == kNotFound.size());

bool WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = ::write(STDOUT_FILENO, data, size);
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: numbers_floor CALL_LOG\n");
    return 2;
  }
  const int file = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (file < 0) return 2;
  // Every third pair answered, as a directory answers some.
  std::vector<std::uint8_t> table(1000 * 1000);
  for (std::size_t i = 0; i < table.size(); i += 3) table[i] = 1;
  std::vector<char> input(kBlock * 2);
  std::vector<char> output;
  output.reserve(kBlock + kFound.size());
  std::size_t kept = 0;  // bytes of a line cut by the block end, at the buffer's start
  for (;;) {
    const ssize_t got = ::read(file, input.data() + kept, kBlock);
    if (got < 0) return 2;
    const char* at = input.data();
    const char* end = at + kept + static_cast<std::size_t>(got);
    for (;;) {
      const auto* feed =
          static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
      if (feed == nullptr && got > 0) break;
      if (feed == nullptr && at == end) break;
      const char* line_end = feed != nullptr ? feed : end;
      unsigned digits = 0;
      unsigned value[6] = {};
      for (const char* c = at; c < line_end && digits < 10; ++c) {
        const unsigned digit = static_cast<unsigned char>(*c) - '0';
        if (digit < 10) {
          if (digits < 6) value[digits] = digit;
          ++digits;
        }
      }
      const std::size_t key = (value[0] * 100 + value[1] * 10 + value[2]) * 1000 + value[3] * 100 +
                              value[4] * 10 + value[5];
      const std::string_view answer = table[key] != 0 ? kFound : kNotFound;
      output.insert(output.end(), answer.begin(), answer.end());
      if (output.size() >= kBlock) {
        if (!WriteAll(output.data(), output.size())) return 2;
        output.clear();
      }
      at = line_end + (feed != nullptr ? 1 : 0);
      if (feed == nullptr) break;
    }
    kept = static_cast<std::size_t>(end - at);
    if (got == 0) break;
    std::memmove(input.data(), at, kept);
    if (kept > kBlock) kept = 0;  // a line this long is dropped: no log of numbers has one
  }
  return WriteAll(output.data(), output.size()) ? 0 : 2;
}
