// Blocks of answers gathered into a string of the caller's: the body of a response, made
// before it is sent, piece by piece.
#pragma once

#include <string>
#include <string_view>

#include "app/output_blocks.hpp"

namespace voradial {

class StringDestination final : public BlockDestination {
 public:
  explicit StringDestination(std::string* target = nullptr) : target_(target) {}
  void Point(std::string* target) { target_ = target; }
  bool Write(std::string_view block, int&) override {
    target_->append(block);
    return true;
  }

 private:
  std::string* target_;
};

}  // namespace voradial
