// The exact rounding of digits times a power of ten: a wide whole number without
// allocation for the products and quotients, and the rounding steps between the formats.
#include "runtime/decimal_rounding.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace voradial {
namespace {

// Whatever the 64-bit digits, a power of ten above this always overflows, one below the
// other bound always gives 0; in between the value is rounded exactly.
constexpr std::int64_t kLargestRoundedPower = 60;
constexpr std::int64_t kSmallestRoundedPower = -100;

// A binary number significand * 2^exponent.
struct BinaryNumber {
  std::uint64_t significand;
  int exponent;
};

// The number of bits up to the highest one bit of v; 0 for 0.
int BitLength(std::uint64_t v) { return static_cast<int>(std::bit_width(v)); }

// v rounded to at most bits significant bits and to no bit below 2^lowest, to nearest,
// ties to even: one step of the rounding to a narrower format.
BinaryNumber RoundBinary(BinaryNumber v, int bits, int lowest) {
  const int drop = std::max(BitLength(v.significand) - bits, lowest - v.exponent);
  if (drop <= 0) return v;
  if (drop > 64) return {0, v.exponent + drop};
  const std::uint64_t kept = drop == 64 ? 0 : v.significand >> drop;
  const std::uint64_t rest =
      drop == 64 ? v.significand : v.significand & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  const bool up = rest > half || (rest == half && (kept & 1) != 0);
  return {kept + (up ? 1 : 0), v.exponent + drop};
}

// An unsigned whole number of up to kWideLimbs * 32 bits, exact, for the products and
// quotients of the decimal digits and powers of ten; no allocation.
class WideNumber {
 public:
  static constexpr int kWideLimbs = 10;

  explicit WideNumber(std::uint64_t v) {
    limbs_[0] = static_cast<std::uint32_t>(v);
    limbs_[1] = static_cast<std::uint32_t>(v >> 32);
  }

  // this = this * factor.
  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }

  // this = this * 2^bits.
  void ShiftLeft(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    for (int i = kWideLimbs - 1; i >= 0; --i) {
      std::uint64_t wide = i >= whole ? std::uint64_t{limbs_[i - whole]} << part : 0;
      if (part != 0 && i - whole - 1 >= 0) wide |= limbs_[i - whole - 1] >> (32 - part);
      limbs_[i] = static_cast<std::uint32_t>(wide);
    }
  }

  // this = this - other; other must not be larger.
  void Subtract(const WideNumber& other) {
    std::uint32_t borrow = 0;
    for (int i = 0; i < kWideLimbs; ++i) {
      const std::uint64_t taken = std::uint64_t{other.limbs_[i]} + borrow;
      borrow = limbs_[i] < taken ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - taken);
    }
  }

  // The number of bits up to the highest one bit; 0 for 0.
  int BitLength() const {
    for (int i = kWideLimbs - 1; i >= 0; --i) {
      if (limbs_[i] != 0) return i * 32 + static_cast<int>(std::bit_width(limbs_[i]));
    }
    return 0;
  }

  // Bit number n (0 the lowest).
  bool Bit(int n) const { return ((limbs_[n / 32] >> (n % 32)) & 1) != 0; }

  // The 64 bits from bit number low upwards.
  std::uint64_t BitsFrom(int low) const {
    std::uint64_t bits = 0;
    for (int n = std::min(low + 63, kWideLimbs * 32 - 1); n >= low; --n) {
      bits = (bits << 1) | (Bit(n) ? 1 : 0);
    }
    return bits;
  }

  // Whether any bit below bit number n is set.
  bool AnyBitBelow(int n) const {
    for (int i = 0; i < n / 32; ++i) {
      if (limbs_[i] != 0) return true;
    }
    return n % 32 != 0 && (limbs_[n / 32] & ((std::uint32_t{1} << (n % 32)) - 1)) != 0;
  }

  bool IsZero() const { return BitLength() == 0; }

  // -1, 0 or 1 as a is below, equal to or above b.
  friend int Compare(const WideNumber& a, const WideNumber& b) {
    for (int i = kWideLimbs - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::array<std::uint32_t, kWideLimbs> limbs_{};
};

// 5^k has at most k * log2(5) + 1 bits: the largest products and quotients, with the
// shifts of the long division, fit.
constexpr int BitsOfPowerOfFive(std::int64_t k) { return static_cast<int>(k * 2322 / 1000) + 1; }
static_assert(64 + BitsOfPowerOfFive(kLargestRoundedPower) <= WideNumber::kWideLimbs * 32);
static_assert(BitsOfPowerOfFive(-kSmallestRoundedPower) + 2 <= WideNumber::kWideLimbs * 32);

// 5^power, exactly.
WideNumber PowerOfFive(std::int64_t power) {
  WideNumber result(1);
  for (std::int64_t i = 0; i < power; ++i) result.Multiply(5);
  return result;
}

// How a value compares with the halfway point between two neighbouring 64-bit
// significands: below it, on it, or above it.
enum class Rest { kBelowHalf, kHalf, kAboveHalf };

// A 64-bit significand with its top bit set, and what lies below its last bit, rounded
// to nearest with ties to even.
BinaryNumber RoundSignificand(std::uint64_t significand, int exponent, Rest rest) {
  const bool up = rest == Rest::kAboveHalf || (rest == Rest::kHalf && (significand & 1) != 0);
  if (!up) return {significand, exponent};
  if (significand == std::numeric_limits<std::uint64_t>::max()) {
    return {std::uint64_t{1} << 63, exponent + 1};
  }
  return {significand + 1, exponent};
}

// A whole number rounded to 64 significant bits.
BinaryNumber RoundWhole(const WideNumber& whole) {
  const int length = whole.BitLength();
  if (length <= 64) return {whole.BitsFrom(0), 0};
  const int low = length - 64;
  Rest rest = Rest::kBelowHalf;
  if (whole.Bit(low - 1)) rest = whole.AnyBitBelow(low - 1) ? Rest::kAboveHalf : Rest::kHalf;
  return RoundSignificand(whole.BitsFrom(low), low, rest);
}

// numerator / denominator (both not 0) rounded to 64 significant bits, by long
// division one bit at a time.
BinaryNumber RoundQuotient(WideNumber numerator, WideNumber denominator) {
  // Both of the same length first; the shift of either is a power of two of the result.
  int exponent = 0;
  const int gap = denominator.BitLength() - numerator.BitLength();
  if (gap > 0) {
    numerator.ShiftLeft(gap);
    exponent -= gap;
  } else if (gap < 0) {
    denominator.ShiftLeft(-gap);
    exponent -= gap;
  }
  // The quotient of two numbers of the same length lies from 1/2 to 2: the first bit is
  // 0 or 1, and 63 more make a significand of 63 or 64 bits; one more if it has 63.
  std::uint64_t quotient = 0;
  int bits = 0;
  WideNumber& remainder = numerator;
  while (bits < 64 || quotient < (std::uint64_t{1} << 63)) {
    if (bits > 0) remainder.ShiftLeft(1);
    quotient <<= 1;
    if (Compare(remainder, denominator) >= 0) {
      remainder.Subtract(denominator);
      quotient |= 1;
    }
    ++bits;
  }
  exponent -= bits - 1;
  // The rest against half the denominator: twice the remainder against the denominator.
  remainder.ShiftLeft(1);
  const int against_half = Compare(remainder, denominator);
  const Rest rest = against_half < 0    ? Rest::kBelowHalf
                    : against_half == 0 ? Rest::kHalf
                                        : Rest::kAboveHalf;
  return RoundSignificand(quotient, exponent, rest);
}

// The formats of the rounding: a significand of so many bits and the lowest bit place
// that the smallest subnormal value has.
constexpr int kDoubleBits = std::numeric_limits<double>::digits;
constexpr int kDoubleLowest = std::numeric_limits<double>::min_exponent - kDoubleBits;
constexpr int kSingleBits = std::numeric_limits<float>::digits;
constexpr int kSingleLowest = std::numeric_limits<float>::min_exponent - kSingleBits;
// 2^kSingleEnd is the first power of two too large for single precision.
constexpr int kSingleEnd = std::numeric_limits<float>::max_exponent;
static_assert(kDoubleBits == 53 && kDoubleLowest == -1074 && kSingleBits == 24 &&
                  kSingleLowest == -149 && kSingleEnd == 128,
              "float and double must be the IEEE-754 single and double formats");

}  // namespace

float RoundDecimal(std::uint64_t digits, std::int64_t power, bool& overflow) {
  overflow = false;
  if (digits == 0 || power < kSmallestRoundedPower) return 0.0f;
  if (power > kLargestRoundedPower) {
    overflow = true;
    return 0.0f;
  }
  // digits * 10^power = digits * 5^power * 2^power.
  WideNumber whole(digits);
  BinaryNumber extended{};
  if (power >= 0) {
    for (std::int64_t i = 0; i < power; ++i) whole.Multiply(5);
    extended = RoundWhole(whole);
  } else {
    extended = RoundQuotient(whole, PowerOfFive(-power));
  }
  extended.exponent += static_cast<int>(power);
  const BinaryNumber wide = RoundBinary(extended, kDoubleBits, kDoubleLowest);
  const BinaryNumber single = RoundBinary(wide, kSingleBits, kSingleLowest);
  if (single.significand == 0) return 0.0f;
  if (BitLength(single.significand) + single.exponent > kSingleEnd) {
    overflow = true;
    return 0.0f;
  }
  return std::ldexp(static_cast<float>(single.significand), single.exponent);
}

}  // namespace voradial
