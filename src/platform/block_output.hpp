// Output in blocks: bytes gathered in a buffer and written to a descriptor a block at a
// time, so that a long answer costs few writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace voradial {

class BlockOutput {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  // Output to fd (standard output unless told), written when a block is full and at
  // Flush.
  explicit BlockOutput(int fd = 1) : fd_(fd) { buffer_.reserve(kBlockSize); }
  ~BlockOutput() { Flush(); }
  BlockOutput(const BlockOutput&) = delete;
  BlockOutput& operator=(const BlockOutput&) = delete;

  // Adds bytes; a full block is written.
  void Add(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBlockSize) Flush();
  }
  void Add(char byte) {
    buffer_.push_back(byte);
    if (buffer_.size() >= kBlockSize) Flush();
  }
  // The buffer itself, for a writer that formats in place; FlushIfFull after it.
  std::string& Buffer() { return buffer_; }
  void FlushIfFull() {
    if (buffer_.size() >= kBlockSize) Flush();
  }
  // Writes what is gathered. False once a write has failed (errno tells why, and
  // WriteError keeps it); what comes after a failure is dropped.
  bool Flush();
  // Whether every write so far succeeded.
  bool Ok() const { return error_ == 0; }
  // The errno of the first failed write, or 0.
  int WriteError() const { return error_; }

 private:
  int fd_;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace voradial
