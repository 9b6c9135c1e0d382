// The number reader: a small scanner over the typed line, the decimal and radix
// readers and the type-mark checks.
#include "runtime/number_parser.hpp"

#include <cstdint>
#include <limits>

#include "runtime/decimal_rounding.hpp"

namespace voradial {
namespace {

using Outcome = ParsedNumber::Outcome;

// Only this many significant digits of a decimal number make its value.
constexpr int kKeptDigits = 19;
// Exponents are read up to this size; anything larger behaves the same.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;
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
  std::int64_t scale = 0;     // power of ten that the point and dropped digits give
  std::int64_t exponent = 0;  // the written exponent, signed, capped
  WholeValue written;         // all digits as one whole number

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
    digits.Append(static_cast<std::uint64_t>(digit), static_cast<std::uint64_t>(base), kRadixCap);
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
