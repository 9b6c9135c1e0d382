// A count or a line number in decimal digits, without allocating.
#pragma once

#include <cstdint>

#include "app/output_blocks.hpp"

namespace voradial {

inline void AddDecimal(OutputBlocks& out, std::uint64_t value) {
  char digits[20];
  std::size_t length = 0;
  do {
    digits[sizeof digits - 1 - length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out.Add(std::string_view(digits + sizeof digits - length, length));
}

}  // namespace voradial
