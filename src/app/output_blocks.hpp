// The answers' bytes, gathered into blocks in the buffer of the program's output: a block
// goes out when it is full, when the answers end, or when the program is about to wait
// for more input.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace voradial {

class OutputBlocks {
 public:
  // buffer: where the bytes gather; write_out writes it all and empties it.
  OutputBlocks(std::string& buffer, std::size_t block_size, std::function<void()> write_out)
      : bytes_(buffer), block_size_(block_size), write_out_(std::move(write_out)) {}

  void Add(std::string_view bytes) { bytes_.append(bytes); }
  void Add(char byte) { bytes_.push_back(byte); }
  // After each record: writes the block out once it is full.
  void EndRecord() {
    if (bytes_.size() >= block_size_) write_out_();
  }
  // Writes out what is gathered.
  void Flush() {
    if (!bytes_.empty()) write_out_();
  }
  bool Pending() const { return !bytes_.empty(); }

 private:
  std::string& bytes_;
  std::size_t block_size_;
  std::function<void()> write_out_;
};

}  // namespace voradial
