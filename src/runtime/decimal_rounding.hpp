// The rounding of a decimal number to single precision: its digits times a power of
// ten, worked out exactly in whole-number arithmetic, as the number reader needs it.
#pragma once

#include <cstdint>

namespace voradial {

// digits * 10^power rounded to a 64-bit significand, then to double, then to single,
// ties to even at each step, in exact integer arithmetic. Sets overflow (and gives 0)
// when the single value would be too large.
float RoundDecimal(std::uint64_t digits, std::int64_t power, bool& overflow);

}  // namespace voradial
