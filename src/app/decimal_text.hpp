// A count or a line number in decimal digits, without allocating.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "app/output_blocks.hpp"

namespace voradial {

// The digits of 0 to 99, two by two.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the value's digits at `to` (OutputBlocks::Reserve), at most 20, and gives the
// place after them.
[[gnu::always_inline]] inline char* PutDecimal(char* to, std::uint64_t value) {
  char digits[20];
  char* const end = digits + sizeof digits;
  char* at = end;
  // Two digits at a time: half the divisions, each waiting on the one before.
  while (value >= 100) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * value, 2);
  } else {
    *--at = static_cast<char>('0' + value);
  }
  return OutputBlocks::Put(to, std::string_view(at, static_cast<std::size_t>(end - at)));
}

[[gnu::always_inline]] inline void AddDecimal(OutputBlocks& out, std::uint64_t value) {
  out.Commit(PutDecimal(out.Reserve(20), value));
}

}  // namespace voradial
