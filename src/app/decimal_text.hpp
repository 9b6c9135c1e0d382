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

// How many decimal digits the value has: from its bit width, then one test against the
// power of ten there.
[[gnu::always_inline]] inline std::size_t DecimalLength(std::uint64_t value) {
  static constexpr std::uint64_t kPowers[] = {1,
                                              10,
                                              100,
                                              1000,
                                              10000,
                                              100000,
                                              1000000,
                                              10000000,
                                              100000000,
                                              1000000000,
                                              10000000000,
                                              100000000000,
                                              1000000000000,
                                              10000000000000,
                                              100000000000000,
                                              1000000000000000,
                                              10000000000000000,
                                              100000000000000000,
                                              1000000000000000000,
                                              10000000000000000000u};
  // 0 has one digit, as 1 has; the lowest bit set changes no count of digits.
  value |= 1;
  const int width = 64 - __builtin_clzll(value);
  // 1233 / 4096 is just above log10(2): the length is this or one more.
  const auto guess = static_cast<std::size_t>((width * 1233) >> 12);
  return guess + (value >= kPowers[guess] ? 1 : 0);
}

// Writes the value's digits at `to` (OutputBlocks::Reserve), at most 20, and gives the
// place after them. The digits go straight to their places, two at a time from the last:
// half the divisions, each waiting on the one before, and no copy read back.
[[gnu::always_inline]] inline char* PutDecimal(char* to, std::uint64_t value) {
  char* const end = to + DecimalLength(value);
  char* at = end;
  while (value >= 100) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    std::memcpy(at - 2, kDigitPairs + 2 * value, 2);
  } else {
    at[-1] = static_cast<char>('0' + value);
  }
  return end;
}

[[gnu::always_inline]] inline void AddDecimal(OutputBlocks& out, std::uint64_t value) {
  out.Commit(PutDecimal(out.Reserve(20), value));
}

}  // namespace voradial
