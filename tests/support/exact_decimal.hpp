// An independent reference for the value of a decimal number: exact integer arithmetic
// on the digits, and rounding by exact comparisons to a 64-bit mantissa, then to double,
// then to single precision, ties to even at each step.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace voradial::exact {

// A non-negative integer of any size.
class BigUint {
 public:
  BigUint() = default;
  // The value v.
  explicit BigUint(std::uint64_t v) {
    while (v != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  // this = this * factor + addend.
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }

  // this = this * 2^bits.
  void ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    std::vector<std::uint32_t> shifted(limbs_.size() + whole + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t wide = std::uint64_t{limbs_[i]} << part;
      shifted[i + whole] |= static_cast<std::uint32_t>(wide);
      shifted[i + whole + 1] |= static_cast<std::uint32_t>(wide >> 32);
    }
    limbs_ = std::move(shifted);
    Trim();
  }

  // this = floor(this / 2).
  void HalveDown() {
    std::uint32_t carry = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint32_t next_carry = limbs_[i] & 1u;
      limbs_[i] = (limbs_[i] >> 1) | (carry << 31);
      carry = next_carry;
    }
    Trim();
  }

  // this = this - other; other must not be larger.
  void Subtract(const BigUint& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                                (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(difference);
    }
    Trim();
  }

  // The number of bits up to the highest one bit; 0 for zero.
  int BitLength() const {
    if (limbs_.empty()) return 0;
    int bits = static_cast<int>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }

  bool IsZero() const { return limbs_.empty(); }

  // this = floor(this / divisor); returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t current = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      rest = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(rest);
  }

  // The decimal digits, "0" for zero.
  std::string ToDecimal() const {
    if (IsZero()) return "0";
    BigUint rest = *this;
    std::string reversed;
    while (!rest.IsZero()) reversed += static_cast<char>('0' + rest.DivideSmall(10));
    return std::string(reversed.rbegin(), reversed.rend());
  }

  // -1, 0 or 1 as a is below, equal to or above b.
  friend int Compare(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // 10^power.
  static BigUint PowerOfTen(int power) {
    BigUint result(1);
    for (int i = 0; i < power; ++i) result.MultiplyAdd(10, 0);
    return result;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first
};

// A binary value mantissa * 2^exponent.
struct Dyadic {
  std::uint64_t mantissa;
  int exponent;
};

inline int BitLength(std::uint64_t v) {
  int bits = 0;
  for (; v != 0; v >>= 1) ++bits;
  return bits;
}

// numerator / denominator (both nonzero) rounded to 64 significant bits, ties to even.
inline Dyadic RoundQuotient(const BigUint& numerator, const BigUint& denominator) {
  // The quotient numerator * 2^shift / denominator has 63 or 64 bits for this shift,
  // 64 after at most one more step.
  int shift = 63 + denominator.BitLength() - numerator.BitLength();
  for (;;) {
    BigUint remainder = numerator;
    BigUint divisor = denominator;
    if (shift >= 0) {
      remainder.ShiftLeft(shift);
    } else {
      divisor.ShiftLeft(-shift);
    }
    // Long division, one quotient bit at a time.
    BigUint step = divisor;
    step.ShiftLeft(63);
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
      if (Compare(remainder, step) >= 0) {
        remainder.Subtract(step);
        quotient |= std::uint64_t{1} << bit;
      }
      step.HalveDown();
    }
    if (quotient < (std::uint64_t{1} << 63)) {
      ++shift;
      continue;
    }
    remainder.ShiftLeft(1);
    const int against_half = Compare(remainder, divisor);
    if (against_half > 0 || (against_half == 0 && (quotient & 1u) != 0)) {
      ++quotient;
      if (quotient == 0) return {std::uint64_t{1} << 63, 1 - shift};
    }
    return {quotient, -shift};
  }
}

// v with its low bits dropped so that at most `bits` significant bits remain and no bit
// lies below 2^lowest, rounded to nearest, ties to even.
inline Dyadic RoundTo(Dyadic v, int bits, int lowest) {
  const int length = BitLength(v.mantissa);
  int drop = length - bits;
  if (lowest - v.exponent > drop) drop = lowest - v.exponent;
  if (drop <= 0) return v;
  if (drop > 64) return {0, v.exponent + drop};
  const std::uint64_t kept = drop == 64 ? 0 : v.mantissa >> drop;
  const std::uint64_t rest =
      drop == 64 ? v.mantissa : v.mantissa & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  const bool up = rest > half || (rest == half && (kept & 1u) != 0);
  return {kept + (up ? 1u : 0u), v.exponent + drop};
}

// A decimal number as written: sign, the digits before and after the point, and the
// exponent's sign and digits.
struct WrittenDecimal {
  bool negative = false;
  std::string integer_digits;
  std::string fraction_digits;
  bool exponent_negative = false;
  std::string exponent_digits;
};

// The reference result: an overflow, or the single-precision value.
struct ExactResult {
  bool overflow;
  float value;
};

// The value of a written decimal number by the number entry's rules: leading zeros do
// not count, only the first 19 significant digits are used, the rest are dropped.
inline ExactResult ExactSingle(const WrittenDecimal& written) {
  const std::string all = written.integer_digits + written.fraction_digits;
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return {false, 0.0f};
  std::string significant = all.substr(first);
  std::int64_t power = -static_cast<std::int64_t>(written.fraction_digits.size());
  if (significant.size() > 19) {
    power += static_cast<std::int64_t>(significant.size() - 19);
    significant.resize(19);
  }
  std::int64_t exponent = 0;
  for (char c : written.exponent_digits) {
    exponent = exponent * 10 + (c - '0');
    if (exponent > 1'000'000) exponent = 1'000'000;
  }
  power += written.exponent_negative ? -exponent : exponent;
  // 1 <= digits < 10^19: far outside these bounds the outcome is plain.
  if (power > 400) return {true, 0.0f};
  if (power < -400) return {false, 0.0f};

  BigUint numerator;
  for (char c : significant) numerator.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
  BigUint denominator(1);
  if (power >= 0) {
    for (std::int64_t i = 0; i < power; ++i) numerator.MultiplyAdd(10, 0);
  } else {
    denominator = BigUint::PowerOfTen(static_cast<int>(-power));
  }
  const Dyadic extended = RoundQuotient(numerator, denominator);
  const Dyadic wide = RoundTo(extended, 53, -1074);
  const Dyadic single = RoundTo(wide, 24, -149);
  if (single.mantissa == 0) return {false, 0.0f};
  if (BitLength(single.mantissa) + single.exponent > 128) return {true, 0.0f};
  const float magnitude = std::ldexp(static_cast<float>(single.mantissa), single.exponent);
  return {false, written.negative ? -magnitude : magnitude};
}

}  // namespace voradial::exact
