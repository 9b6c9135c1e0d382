// A destination of answer blocks that is a host descriptor (standard output or error).
#pragma once

#include <cerrno>

#include "app/output_blocks.hpp"
#include "platform/write_all.hpp"

namespace voradial {

class DescriptorDestination final : public BlockDestination {
 public:
  explicit DescriptorDestination(int fd) : fd_(fd) {}
  bool Write(std::string_view block, int& error) override {
    if (WriteAll(fd_, block)) return true;
    error = errno;
    return false;
  }

 private:
  int fd_;
};

}  // namespace voradial
