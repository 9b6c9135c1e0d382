// The lines of a text input, a file or standard input, read in large blocks: a line feed
// ends a line. Made for filters that answer a line at a time and must answer a growing
// input (a pipe from a log still being written) as it comes.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace voradial {

// Opens a named input for InputLines: "-" is standard input. The descriptor, or -1 with
// errno set when it cannot be opened.
int OpenInputLines(const std::string& name);
// Closes what OpenInputLines opened; standard input stays open.
void CloseInputLines(int fd);

class InputLines {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // Reads fd, which stays the caller's. before_wait is called whenever the next read
  // would wait for the input: the time to write out what has been answered so far.
  InputLines(int fd, std::function<void()> before_wait);

  // The next line, without its line feed, as a view valid until the next call; false at
  // the end of the input or when it fails (then Error() is the errno). A last line
  // without a line feed is a line too.
  bool Next(std::string_view& line);
  // Up to lines.size() next lines at once, all valid until the next call: the lines that
  // stand whole in what has been read, or the next one; how many (0 at the end).
  std::size_t NextLines(std::span<std::string_view> lines);
  int Error() const { return error_; }

 private:
  // Reads the next block after what is kept of the buffer; false at the end or on error.
  bool ReadMore();

  int fd_;
  std::function<void()> before_wait_;
  std::string buffer_;
  std::size_t start_ = 0;  // of the next line
  std::size_t end_ = 0;    // of the bytes read
  bool at_end_ = false;
  int error_ = 0;
};

}  // namespace voradial
