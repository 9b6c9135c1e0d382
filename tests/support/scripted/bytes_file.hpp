// One file of bytes in memory, handed out at most `piece` bytes a read: for tests that
// read a file through a BlockFile without a directory of files around it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "runtime/block_file.hpp"

namespace voradial::testing {

class BytesFile : public BlockFile {
 public:
  explicit BytesFile(std::string bytes, std::size_t piece = std::numeric_limits<std::size_t>::max())
      : bytes_(std::move(bytes)), piece_(piece) {}

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
    if (position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min({size, piece_, bytes_.size() - position_});
    std::copy_n(bytes_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  void MoveTo(std::uint64_t offset, CallSite) override { position_ = offset; }
  void Close(CallSite) override {}

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t position_ = 0;
};

}  // namespace voradial::testing
