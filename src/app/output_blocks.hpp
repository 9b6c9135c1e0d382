// The answers' bytes, gathered into blocks: a block goes out when it is full, when the
// answers end, or when the program is about to wait for more input. Adding bytes is an
// inline copy into room set aside once, as it is done for every field of every answer.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

namespace voradial {

class OutputBlocks {
 public:
  // write_out takes a block and writes it all out.
  OutputBlocks(std::size_t block_size, std::function<void(std::string_view block)> write_out)
      : block_size_(block_size),
        capacity_(2 * block_size),
        bytes_(std::make_unique<char[]>(capacity_)),
        write_out_(std::move(write_out)) {}

  void Add(std::string_view bytes) {
    if (size_ + bytes.size() > capacity_) Widen(bytes.size());
    std::memcpy(bytes_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void Add(char byte) {
    if (size_ == capacity_) Widen(1);
    bytes_[size_++] = byte;
  }
  // After each record: writes the block out once it is full.
  void EndRecord() {
    if (size_ >= block_size_) Flush();
  }
  // Writes out what is gathered.
  void Flush() {
    if (size_ == 0) return;
    write_out_(std::string_view(bytes_.get(), size_));
    size_ = 0;
  }
  bool Pending() const { return size_ != 0; }

 private:
  // Room for a record longer than the room left: one that will not fit into a block.
  void Widen(std::size_t more) {
    std::size_t capacity = capacity_;
    while (capacity < size_ + more) capacity *= 2;
    auto widened = std::make_unique<char[]>(capacity);
    std::memcpy(widened.get(), bytes_.get(), size_);
    bytes_ = std::move(widened);
    capacity_ = capacity;
  }

  std::size_t block_size_;
  std::size_t capacity_;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::function<void(std::string_view block)> write_out_;
};

}  // namespace voradial
