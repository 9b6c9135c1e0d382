// The lines of a text input, a file or standard input, read in large blocks: a line feed
// ends a line. Made for filters that answer a line at a time and must answer a growing
// input (a pipe from a log still being written) as it comes, in memory bounded by the
// longest line kept, however long the lines of the input.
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

// How much InputLines reads at a time and keeps of a line.
struct InputLineSizes {
  std::size_t block = 64 * 1024;
  // A longer line is given cut to its first longest_line bytes (at least 3), the rest of
  // it read past without being kept.
  std::size_t longest_line = 64 * 1024;
};

class InputLines {
 public:
  // Reads fd, which stays the caller's. before_wait is called whenever the next read
  // would wait for the input: the time to write out what has been answered so far.
  InputLines(int fd, std::function<void()> before_wait, InputLineSizes sizes = {});

  // The next line, without its line feed, as a view valid until the next call; false at
  // the end of the input or when it fails (then Error() is the errno). A last line
  // without a line feed is a line too. A UTF-8 byte-order mark at the start of the input
  // is not part of the first line.
  bool Next(std::string_view& line);
  // Up to lines.size() next lines at once, all valid until the next call: the lines that
  // stand whole in what has been read, or the next one; how many (0 at the end).
  std::size_t NextLines(std::span<std::string_view> lines);
  int Error() const { return error_; }

 private:
  // Reads the next block after what is kept of the buffer; false at the end or on error.
  bool ReadMore();
  // Before the first line: passes over a byte-order mark.
  void SkipByteOrderMark();
  // The line of the length bytes from start_, as much of it as is kept; start_ moves to
  // next.
  std::string_view TakeLine(std::size_t length, std::size_t next);

  int fd_;
  std::function<void()> before_wait_;
  std::size_t block_;
  std::size_t longest_;
  std::string buffer_;
  std::size_t start_ = 0;    // of the next line
  std::size_t scanned_ = 0;  // up to here the next line has no line feed
  std::size_t end_ = 0;      // of the bytes read (or kept, of a line cut)
  bool at_start_ = true;
  bool at_end_ = false;
  int error_ = 0;
};

}  // namespace voradial
