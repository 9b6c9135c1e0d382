// The answers' bytes, gathered into blocks for a destination: a block goes out when it is
// full, when the answers end, or when the program is about to wait for more input.
// Adding bytes is an inline copy into room set aside once, as it is done for every field
// of every answer.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace voradial {

// Where the blocks go: standard output for the program, a string in a test, the body of
// a response for a network front.
class BlockDestination {
 public:
  virtual ~BlockDestination() = default;
  // Writes the whole block; false when the destination refuses it (the reader has gone,
  // the disk is full), with error the host's reason (an errno value) or 0.
  virtual bool Write(std::string_view block, int& error) = 0;
};

// Thrown by OutputBlocks when its destination refused a block: the question asked stops
// there, and whoever asked it says why (or says nothing for a reader that went away).
struct OutputRefused {
  int error = 0;  // the host's reason, or 0
};

class OutputBlocks {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  explicit OutputBlocks(BlockDestination& destination, std::size_t block_size = kBlockSize)
      : block_size_(block_size),
        capacity_(2 * block_size),
        bytes_(std::make_unique_for_overwrite<char[]>(capacity_)),
        destination_(destination) {}

  [[gnu::always_inline]] void Add(std::string_view bytes) {
    // Room for 16 bytes more than the field (Put).
    if (size_ + bytes.size() + 16 > capacity_) Widen(bytes.size() + 16);
    size_ = static_cast<std::size_t>(Put(bytes_.get() + size_, bytes) - bytes_.get());
  }

  // A record written through a cursor, for a printer that writes many short fields: the
  // cursor stays in a register, where each Add reads and writes the size in memory.
  // Reserve gives the cursor, with room for `most` bytes and 16 more; Put and PutByte
  // write at it and give it moved on; Commit keeps what was written up to it.
  [[gnu::always_inline]] char* Reserve(std::size_t most) {
    if (size_ + most + 16 > capacity_) Widen(most + 16);
    return bytes_.get() + size_;
  }
  [[gnu::always_inline]] void Commit(const char* end) {
    size_ = static_cast<std::size_t>(end - bytes_.get());
  }
  // A short field (most are) is copied inline, without a call, as two overlapping words
  // of 4, 8 or 16 bytes (or three single bytes); up to 16 bytes past it may be written
  // over.
  [[gnu::always_inline]] static char* Put(char* to, std::string_view bytes) {
    const char* from = bytes.data();
    const std::size_t length = bytes.size();
    if (length >= 8 && length <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + length - 8, from + length - 8, 8);
    } else if (length > 16 && length <= 32) {
      std::memcpy(to, from, 16);
      std::memcpy(to + length - 16, from + length - 16, 16);
    } else if (length >= 4 && length < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + length - 4, from + length - 4, 4);
    } else if (length > 0 && length < 4) {
      // The first byte, the middle one and the last: all of one, two or three.
      to[0] = from[0];
      to[length / 2] = from[length / 2];
      to[length - 1] = from[length - 1];
    } else if (length > 32) {
      std::memcpy(to, from, length);
    }
    return to + length;
  }
  [[gnu::always_inline]] static char* PutByte(char* to, char byte) {
    *to = byte;
    return to + 1;
  }
  [[gnu::always_inline]] void Add(char byte) {
    if (size_ == capacity_) Widen(1);
    bytes_[size_++] = byte;
  }
  // From now on, a block goes out once it holds block_size bytes (the room grows as they
  // are added).
  void SetBlockSize(std::size_t block_size) { block_size_ = block_size; }
  // After each record: writes the block out once it is full.
  [[gnu::always_inline]] void EndRecord() {
    if (size_ >= block_size_) [[unlikely]]
      Flush();
  }
  // Writes out what is gathered; throws OutputRefused when the destination refuses it
  // (then, and ever after, what is gathered is dropped).
  void Flush() {
    if (size_ == 0) return;
    const std::string_view block(bytes_.get(), size_);
    size_ = 0;
    if (refused_) throw OutputRefused{error_};
    if (!destination_.Write(block, error_)) {
      refused_ = true;
      throw OutputRefused{error_};
    }
  }
  // Flush for the way out after a failure: never throws; false when refused.
  bool FlushQuietly() noexcept {
    try {
      Flush();
      return !refused_;
    } catch (const OutputRefused&) {
      return false;
    }
  }
  bool Pending() const { return size_ != 0; }
  bool Refused() const { return refused_; }
  int Error() const { return error_; }

 private:
  // Room for a record longer than the room left: one that will not fit into a block.
  void Widen(std::size_t more) {
    std::size_t capacity = capacity_;
    while (capacity < size_ + more) capacity *= 2;
    auto widened = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(widened.get(), bytes_.get(), size_);
    bytes_ = std::move(widened);
    capacity_ = capacity;
  }

  std::size_t block_size_;
  std::size_t capacity_;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  BlockDestination& destination_;
  bool refused_ = false;
  int error_ = 0;
};

}  // namespace voradial
