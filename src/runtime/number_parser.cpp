// The number reader: a small scanner over the typed line, the decimal and radix
// readers, the type-mark checks, and the rounding of decimal digits to single precision.
#include "runtime/number_parser.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace voradial {
namespace {

using Outcome = ParsedNumber::Outcome;

// Only this many significant digits of a decimal number make its value.
constexpr int kKeptDigits = 19;
// Exponents are read up to this size; anything larger behaves the same.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;
// With at most 19 digits, a power of ten above this always overflows, one below the
// other bound always gives 0; in between the value is rounded exactly.
constexpr std::int64_t kLargestRoundedPower = 60;
constexpr std::int64_t kSmallestRoundedPower = -100;
// Whole values are followed exactly up to 2^63 (the largest magnitude any type mark
// allows); beyond that they only count as too large.
constexpr std::uint64_t kWholeCap = std::uint64_t{1} << 63;
constexpr std::uint64_t kRadixCap = 0xFFFF'FFFFu;

constexpr int kEnd = -1;

// A blank: the space, and also tab and line feed.
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The letter c in upper case; other characters unchanged.
int Upper(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// The reading position in the typed line.
class Scanner {
 public:
  explicit Scanner(const Text& line) : line_(line) {}

  // The code of the character at the position, or kEnd behind the last one.
  int Peek() const {
    return position_ < line_.size() ? static_cast<unsigned char>(line_[position_]) : kEnd;
  }
  // Takes the character at the position.
  void Advance() { ++position_; }
  // Takes the character at the position if it is c.
  bool Take(int c) {
    if (Peek() != c) return false;
    Advance();
    return true;
  }
  // Passes any blanks.
  void SkipBlanks() {
    while (IsBlank(Peek())) Advance();
  }
  // Whether the whole line has been taken.
  bool AtEnd() const { return position_ >= line_.size(); }

 private:
  const Text& line_;
  std::size_t position_ = 0;
};

// A whole number built digit by digit, exact up to kWholeCap.
class WholeValue {
 public:
  // Appends one digit in the given base.
  void Append(std::uint64_t digit, std::uint64_t base, std::uint64_t cap) {
    if (too_large_) return;
    if (value_ > (cap - digit) / base) {
      too_large_ = true;
      return;
    }
    value_ = value_ * base + digit;
  }
  // Whether the value, with the sign, lies from -(largest + 1) to largest.
  bool FitsSigned(bool negative, std::uint64_t largest) const {
    if (too_large_) return false;
    return negative ? value_ <= largest + 1 : value_ <= largest;
  }
  std::uint64_t Value() const { return value_; }
  bool TooLarge() const { return too_large_; }

 private:
  std::uint64_t value_ = 0;
  bool too_large_ = false;
};

// The value of a digit in base 16 or 8, or -1.
int DigitValue(int c, int base) {
  int value = -1;
  if (IsDigit(c)) {
    value = c - '0';
  } else if (Upper(c) >= 'A' && Upper(c) <= 'F') {
    value = Upper(c) - 'A' + 10;
  }
  return value < base ? value : -1;
}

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

// digits * 10^power rounded to a 64-bit significand, then to double, then to single,
// ties to even at each step, in exact integer arithmetic. Sets overflow when the single
// value would be too large.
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

// A decimal number as written, gathered while it is read.
struct DecimalNumber {
  bool negative = false;
  bool anything = false;  // some character other than a blank was taken
  bool any_digit = false;
  bool has_point = false;
  bool has_exponent = false;
  std::int64_t fraction_digits = 0;  // digits written after the point
  std::uint64_t kept = 0;            // the first significant digits
  int kept_count = 0;
  std::int64_t scale = 0;            // power of ten that the point and dropped digits give
  std::int64_t exponent = 0;         // the written exponent, signed, capped
  WholeValue written;                // all digits as one whole number

  // Takes one digit of the mantissa.
  void AddDigit(int digit) {
    any_digit = true;
    anything = true;
    written.Append(static_cast<std::uint64_t>(digit), 10, kWholeCap);
    if (has_point) ++fraction_digits;
    if (kept_count == 0 && digit == 0) {
      if (has_point) --scale;  // a leading zero behind the point only shifts
      return;
    }
    if (kept_count < kKeptDigits) {
      kept = kept * 10 + static_cast<std::uint64_t>(digit);
      ++kept_count;
      if (has_point) --scale;
    } else if (!has_point) {
      ++scale;  // dropped, but counts toward the size
    }
  }
};

// Reads a decimal number, blanks anywhere inside, up to the first character that
// does not fit.
DecimalNumber ReadDecimal(Scanner& scanner) {
  DecimalNumber number;
  scanner.SkipBlanks();
  if (scanner.Peek() == '+' || scanner.Peek() == '-') {
    number.negative = scanner.Peek() == '-';
    number.anything = true;
    scanner.Advance();
  }
  for (;;) {
    scanner.SkipBlanks();
    const int c = scanner.Peek();
    if (IsDigit(c)) {
      number.AddDigit(c - '0');
      scanner.Advance();
    } else if (c == '.' && !number.has_point) {
      number.has_point = true;
      number.anything = true;
      scanner.Advance();
    } else if (c == '.' && !number.any_digit) {
      scanner.Advance();  // a second point after no digit is taken, and ends the number
      return number;
    } else {
      break;
    }
  }
  scanner.SkipBlanks();
  const int letter = Upper(scanner.Peek());
  if (letter != 'E' && letter != 'D') return number;
  number.has_exponent = true;
  number.anything = true;
  scanner.Advance();
  scanner.SkipBlanks();
  bool exponent_negative = false;
  if (scanner.Peek() == '+' || scanner.Peek() == '-') {
    exponent_negative = scanner.Peek() == '-';
    scanner.Advance();
  }
  std::int64_t magnitude = 0;
  for (;;) {
    scanner.SkipBlanks();
    const int c = scanner.Peek();
    if (!IsDigit(c)) break;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kExponentCap) magnitude = kExponentCap;
    scanner.Advance();
  }
  number.exponent = exponent_negative ? -magnitude : magnitude;
  return number;
}

// The check of a type mark "%" (largest 32767) or "&" (largest 2147483647) behind a
// decimal number.
bool WholeMarkFits(const DecimalNumber& number, std::uint64_t largest) {
  if (!number.anything) return true;
  return number.any_digit && !number.has_point && !number.has_exponent &&
         number.written.FitsSigned(number.negative, largest);
}

// The check of the type mark of code 64 behind a decimal number: four places behind
// the point at most, no exponent, and the value times 10,000 within 64 bits.
bool CurrencyMarkFits(const DecimalNumber& number) {
  if (number.has_exponent || number.fraction_digits > 4) return false;
  WholeValue scaled = number.written;
  for (std::int64_t place = number.fraction_digits; place < 4; ++place) {
    scaled.Append(0, 10, kWholeCap);
  }
  return scaled.FitsSigned(number.negative,
                           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

constexpr std::uint64_t kLargestShort = 32767;
constexpr std::uint64_t kLargestLong = 2147483647;

// The trailing blanks and the end of the line, after the number and its type mark.
ParsedNumber Finish(Scanner& scanner, float value) {
  scanner.SkipBlanks();
  if (!scanner.AtEnd()) return {Outcome::kRedo, 0.0f};
  return {Outcome::kNumber, value};
}

ParsedNumber ParseDecimal(Scanner& scanner) {
  const DecimalNumber number = ReadDecimal(scanner);
  bool overflow = false;
  const float magnitude = RoundDecimal(number.kept, number.scale + number.exponent, overflow);
  if (overflow) return {Outcome::kOverflow, 0.0f};
  // A zero keeps no sign.
  const float value = (number.negative && magnitude != 0.0f) ? -magnitude : magnitude;
  scanner.SkipBlanks();
  bool fits = true;
  switch (scanner.Peek()) {
    case '!':
    case '#':
      break;
    case '%':
      fits = WholeMarkFits(number, kLargestShort);
      break;
    case '&':
      fits = WholeMarkFits(number, kLargestLong);
      break;
    case '@':
      fits = CurrencyMarkFits(number);
      break;
    default:
      return Finish(scanner, value);
  }
  if (!fits) return {Outcome::kTypeMismatch, 0.0f};
  scanner.Advance();
  return Finish(scanner, value);
}

// Reads a radix number from its "&" on: no blank inside, a type mark directly behind.
ParsedNumber ParseRadix(Scanner& scanner) {
  scanner.Advance();
  int base = 8;
  if (Upper(scanner.Peek()) == 'H') {
    base = 16;
    scanner.Advance();
  } else if (Upper(scanner.Peek()) == 'O') {
    scanner.Advance();
  }
  bool negative = false;
  if (scanner.Peek() == '+' || scanner.Peek() == '-') {
    negative = scanner.Peek() == '-';
    scanner.Advance();
  }
  WholeValue digits;
  for (int digit = DigitValue(scanner.Peek(), base); digit >= 0;
       digit = DigitValue(scanner.Peek(), base)) {
    digits.Append(static_cast<std::uint64_t>(digit), static_cast<std::uint64_t>(base),
                  kRadixCap);
    scanner.Advance();
  }
  // Digits beyond 32 bits, or a minus before more than 2^31, have no 32-bit value.
  if (digits.TooLarge() || (negative && !digits.FitsSigned(true, kLargestLong))) {
    return {Outcome::kOverflow, 0.0f};
  }
  const auto written = static_cast<std::int64_t>(digits.Value());
  std::int64_t taken = 0;
  if (negative) {
    taken = -written;
  } else if (written < 0x10000) {
    taken = written >= 0x8000 ? written - 0x10000 : written;
  } else {
    taken = written >= 0x8000'0000 ? written - 0x1'0000'0000 : written;
  }
  bool fits = true;
  switch (scanner.Peek()) {
    case '!':
    case '#':
    case '@':
      break;
    case '%':
      fits = taken >= -32768 && taken <= 32767;
      break;
    case '&':
      fits = digits.FitsSigned(negative, kLargestLong);
      break;
    default:
      return Finish(scanner, static_cast<float>(taken));
  }
  if (!fits) return {Outcome::kTypeMismatch, 0.0f};
  scanner.Advance();
  return Finish(scanner, static_cast<float>(taken));
}

}  // namespace

ParsedNumber ParseNumber(const Text& line) {
  Scanner scanner(line);
  scanner.SkipBlanks();
  if (scanner.Peek() == '&') return ParseRadix(scanner);
  return ParseDecimal(scanner);
}

}  // namespace voradial
