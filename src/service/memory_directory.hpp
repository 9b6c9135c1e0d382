// A directory release's bytes as the file channels read a file: every question of the
// service reads the release it began with, never the file as it is now.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "runtime/block_file.hpp"

namespace voradial {

class MemoryDirectoryFile : public BlockFile {
 public:
  explicit MemoryDirectoryFile(std::string_view bytes) : bytes_(bytes) {}
  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
    if (position_ >= bytes_.size()) return 0;
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }
  void MoveTo(std::uint64_t offset, CallSite) override { position_ = offset; }
  void Close(CallSite) override {}

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

// Opens the release's bytes whatever the name asked for.
class MemoryDirectory : public FileOpener {
 public:
  explicit MemoryDirectory(std::string_view bytes) : bytes_(bytes) {}
  std::unique_ptr<BlockFile> OpenForReading(const Text&, CallSite) override {
    return std::make_unique<MemoryDirectoryFile>(bytes_);
  }

 private:
  std::string_view bytes_;
};

}  // namespace voradial
