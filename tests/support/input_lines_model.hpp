// What the call-log line splitter gives, written plainly for the tests to hold it to: the
// lines of a text by its line feeds (a last line without one too), without a UTF-8
// byte-order mark at its start, each cut to its first `longest` bytes; and the bytes as an
// open descriptor to read them from.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

namespace voradial {

inline std::vector<std::string> ModelInputLines(std::string_view text, std::size_t longest) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(line.substr(0, longest));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line.substr(0, longest));
  return lines;
}

// A descriptor that reads the bytes from their start, to be closed by the caller; -1 when
// it cannot be made.
inline int DescriptorOfBytes(std::string_view bytes) {
  const int fd = ::memfd_create("input", 0);
  if (fd < 0) return -1;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t got = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (got <= 0) {
      ::close(fd);
      return -1;
    }
    written += static_cast<std::size_t>(got);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace voradial
