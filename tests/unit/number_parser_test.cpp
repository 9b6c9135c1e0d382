/*
 * Checks how lines of text are read as single-precision numbers, first against tables of fixed
 * lines and then against exact integer arithmetic. A table row holds a line, its outcome and its
 * value, and one parameterized test runs all the tables. The differential tests build each number
 * twice, as a line for ParseNumber and as plain digits for exact::ExactSingle, and Difference
 * compares the two results. Both random generators start from constant seeds, so a failure comes
 * back when the same build runs again. The last test checks the reference itself on known values,
 * since the differential tests are only as right as it is.
 */
#include "runtime/number_parser.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exact_decimal.hpp"

namespace voradial {
namespace {

using Outcome = ParsedNumber::Outcome;

// The switch has no default, so a compiler that warns of unhandled enumerators points here when an
// outcome is added. The last return serves only a value outside the enumeration.
const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kNumber:
      return "number";
    case Outcome::kRedo:
      return "redo";
    case Outcome::kOverflow:
      return "overflow";
    case Outcome::kTypeMismatch:
      return "type mismatch";
  }
  return "?";
}

// Comparing bits tells 0.0f from -0.0f, which == takes as equal. The rows that expect 0.0f for
// "-0" therefore fail if the parser returns a negative zero.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The next single value up. Above(2.0f) is 2 + 2^-22, about 2.00000024, because singles between 2
// and 4 lie 2^-22 apart.
float Above(float value) { return std::nextafter(value, INFINITY); }

struct LineCase {
  Text line;
  Outcome outcome;
  float value;  // compared bit for bit, for kNumber only
};

// The line in quotes, with its tabs and line ends written out.
void PrintTo(const LineCase& c, std::ostream* out) {
  *out << '"';
  for (char ch : c.line) {
    if (ch == '\t') {
      *out << "\\t";
    } else if (ch == '\n') {
      *out << "\\n";
    } else if (ch == '\r') {
      *out << "\\r";
    } else {
      *out << ch;
    }
  }
  *out << '"';
}

class NumberLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(NumberLineTest, ReadsTheLine) {
  const LineCase& c = GetParam();
  const ParsedNumber parsed = ParseNumber(c.line);
  // One side is made a std::string so that the text is compared and not two pointers. The
  // assertion ends the test on a wrong outcome, before a value that means nothing is looked at.
  ASSERT_EQ(OutcomeName(parsed.outcome), std::string(OutcomeName(c.outcome)));
  if (c.outcome == Outcome::kNumber) {
    EXPECT_EQ(Bits(parsed.value), Bits(c.value)) << parsed.value << " instead of " << c.value;
  }
}

// The makers keep the table rows short. The 0.0f in the three refusing ones only fills the member,
// as the test reads value for kNumber alone.
LineCase Number(Text line, float value) { return {std::move(line), Outcome::kNumber, value}; }
LineCase Redo(Text line) { return {std::move(line), Outcome::kRedo, 0.0f}; }
LineCase Overflow(Text line) { return {std::move(line), Outcome::kOverflow, 0.0f}; }
LineCase Mismatch(Text line) { return {std::move(line), Outcome::kTypeMismatch, 0.0f}; }

// A point without digits on one side, a plus sign, leading zeros and the marks !, # and % leave
// the value as it is, and tabs and line feeds around the number count as blanks.
INSTANTIATE_TEST_SUITE_P(PlainForms, NumberLineTest,
                         testing::Values(Number("2", 2.0f), Number(" 2 ", 2.0f), Number("+2", 2.0f),
                                         Number("2.", 2.0f), Number("2!", 2.0f), Number("2#", 2.0f),
                                         Number("2%", 2.0f), Number("2e0", 2.0f),
                                         Number("2.5", 2.5f), Number(".5", 0.5f),
                                         Number("-.5", -0.5f), Number("-2.5", -2.5f),
                                         Number("\t2\n", 2.0f), Number("007", 7.0f)));

// Blanks are skipped even between digits, so "1 000" is 1000, and between the exponent letter, its
// sign and its digits: "2 e - 1 " is 2 * 10^-1.
INSTANTIATE_TEST_SUITE_P(BlanksInside, NumberLineTest,
                         testing::Values(Number("1 2", 12.0f), Number("1 000", 1000.0f),
                                         Number("- 5", -5.0f), Number("2 e 3", 2000.0f),
                                         Number("2 . 5", 2.5f), Number("2 e - 1 ", 0.2f),
                                         Number("2 %", 2.0f), Number("2  !  ", 2.0f)));

// An exponent letter without digits counts as exponent 0. The very long exponents must not wrap
// around while they are read: they overflow, or give 0 when negative, and a zero before the letter
// stays 0 whatever the exponent.
INSTANTIATE_TEST_SUITE_P(Exponents, NumberLineTest,
                         testing::Values(Number("2e", 2.0f), Number("2e+", 2.0f),
                                         Number("2E-", 2.0f), Number("2d3", 2000.0f),
                                         Number("2D-1", 0.2f), Number("1.5E+2", 150.0f),
                                         Number("2e0000000000000000000001", 20.0f),
                                         Number("0e999999999999999999999999", 0.0f),
                                         Number("1e-999999999999999999999", 0.0f),
                                         Overflow("1e999999999999999999999"), Overflow("-1E99999"),
                                         Redo("2e5e"), Redo("2e5.")));

// A line with no digit at all is 0 if it holds just one of these signs, points, letters or marks.
// A % behind a sign, point or E is a type mismatch, though alone it is 0, and ".." is 0 while
// "..5" is refused.
INSTANTIATE_TEST_SUITE_P(WithoutDigits, NumberLineTest,
                         testing::Values(Number("", 0.0f), Number("   ", 0.0f), Number("-", 0.0f),
                                         Number("+", 0.0f), Number(".", 0.0f), Number("E", 0.0f),
                                         Number("E5", 0.0f), Number("%", 0.0f), Number("!", 0.0f),
                                         Number("#", 0.0f), Number("@", 0.0f), Number("..", 0.0f),
                                         Number(". .", 0.0f), Redo("..5"), Redo("1.."),
                                         Mismatch("-%"), Mismatch(".%"), Mismatch("E%")));

// Anything left behind a complete number refuses the line. The NUL rows give their length, since a
// plain literal would end at the NUL, and the last one is split in two so that "\0" and "2" do not
// join into one octal escape.
INSTANTIATE_TEST_SUITE_P(LeftOver, NumberLineTest,
                         testing::Values(Redo("abc"), Redo("2a"), Redo("a2"), Redo("1,2"),
                                         Redo("2 2,"), Redo("1.2.3"), Redo("$5"), Redo("+-5"),
                                         Redo("5%%"), Redo("5% x"), Redo("2!!"),
                                         Redo(Text("2\0", 2)),
                                         Redo(Text("\0"
                                                   "2",
                                                   2))));

// Single precision, reached through the extended and double formats.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberLineTest,
    testing::Values(Number("2.0000001", 2.0f), Number("2.0000002", Above(2.0f)),
                    Number("2.9999999", 3.0f), Number("16777217", 16777216.0f),
                    Number("16777219", 16777220.0f),
                    // The double step lands exactly halfway, and the tie goes to the even single.
                    Number("16777217.000000001", 16777216.0f),
                    Number("16777217.00000001", 16777218.0f), Number("0.1", 0.1f),
                    Number("-0", 0.0f), Number("-0.000", 0.0f), Number("-1e-46", 0.0f)));

// Only the first 19 significant digits count; the rest are dropped, not rounded, and
// those before the point still give the size.
INSTANTIATE_TEST_SUITE_P(
    NineteenDigits, NumberLineTest,
    testing::Values(
        // Just above and, with the 20th digit dropped, just below the point where the
        // double step leaves the halfway point 16777217.
        Number("16777217.00000000187", 16777218.0f), Number("16777217.000000001869", 16777216.0f),
        Number("16777217.0000000000000001", 16777216.0f),
        Number("16777217000000000000000001e-18", 16777216.0f),
        Number("0000000000000000000000016777217.0000000000000001", 16777216.0f),
        Number("0." + Text(14, '0') + "16777217000000000000000001e22", 16777216.0f),
        Number("1.0000000596046447753906251", 1.0f),
        Number("1.00000005960464477539062500000000001e0", 1.0f),
        Number("100000000000000000000000000000000000000", 1e38f),
        Overflow("1000000000000000000000000000000000000000")));

// The 39-digit number is 2^128 - 2^103, halfway between FLT_MAX and 2^128; the tie goes to the
// even side, which is out of range. At the low end the smallest single is 2^-149 and half of it is
// about 7.006e-46, so 7e-46 gives 0 and 7.1e-46 gives the bit pattern 1.
INSTANTIATE_TEST_SUITE_P(
    SingleRange, NumberLineTest,
    testing::Values(Overflow("1e39"), Overflow("-1e39"), Number("3.4028235e38", FLT_MAX),
                    Number("-3.4028235e38", -FLT_MAX), Number("3.402823466e38", FLT_MAX),
                    Overflow("3.4028236e38"), Overflow("340282356779733661637539395458142568448"),
                    Number("1e-46", 0.0f), Number("7e-46", 0.0f),
                    Number("7.1e-46", std::bit_cast<float>(std::uint32_t{1})),
                    Number("1e-45", std::bit_cast<float>(std::uint32_t{1})),
                    Number("1.1754942e-38", std::bit_cast<float>(std::uint32_t{0x007FFFFF})),
                    Number("1.17549435e-38", FLT_MIN)));

// The range is checked on the whole number before it is rounded to single: 2147483647& passes and
// then becomes 2147483648. A point or an exponent is a mismatch even where the value is whole, as
// in "2.%". A value out of range is reported before the text behind the mark, so "40000% x" is a
// mismatch while "5% x" asks again.
INSTANTIATE_TEST_SUITE_P(
    WholeMarks, NumberLineTest,
    testing::Values(Number("32767%", 32767.0f), Number("-32768%", -32768.0f), Number("-0%", 0.0f),
                    Number("0000000000000000000000032767%", 32767.0f), Number("1 000%", 1000.0f),
                    Number("2147483647&", 2147483648.0f), Number("-2147483648&", -2147483648.0f),
                    Mismatch("40000%"), Mismatch("32768%"), Mismatch("-32769%"), Mismatch("1.5%"),
                    Mismatch("2.%"), Mismatch("1e2%"), Mismatch("1E%"), Mismatch("2147483648&"),
                    Mismatch("1.5&"), Mismatch("99999999999999999999999999%"),
                    Mismatch("40000% x")));

// At most four decimals may be written, zeros included, so "2.50000@" is refused. The limits are
// those of a signed 64-bit count of ten-thousandths: 9223372036854775807 / 10000 upwards and one
// step further below zero.
INSTANTIATE_TEST_SUITE_P(
    CurrencyMark, NumberLineTest,
    testing::Values(Number("1.2345@", 1.2345f), Number("-1.5@", -1.5f), Number("12@", 12.0f),
                    Number("922337203685477.5807@", 922337203685477.5807f),
                    Number("-922337203685477.5808@", -922337203685477.5808f), Mismatch("1.23456@"),
                    Mismatch("2.50000@"), Mismatch("1e2@"), Mismatch("922337203685477.5808@"),
                    Mismatch("-922337203685477.5809@"), Mismatch("99999999999999999999999@")));

// An & without a letter means octal, so &17 is 8 + 7 = 15. Without a sign, a value that fits 16
// bits is read as a signed 16-bit number and a larger one as a signed 32-bit number: &HFFFF is -1
// but &H10000 is 65536. A minus takes the digits as a plain size, so &H-FFFF is -65535.
INSTANTIATE_TEST_SUITE_P(
    Radix, NumberLineTest,
    testing::Values(Number("&H2", 2.0f), Number("&O3", 3.0f), Number("&3", 3.0f),
                    Number("&O17", 15.0f), Number("&17", 15.0f), Number("&h1f", 31.0f),
                    Number("&o7", 7.0f), Number("  &H5  ", 5.0f), Number("&", 0.0f),
                    Number("&H", 0.0f), Number("&H-", 0.0f), Number("&HFFFF", -1.0f),
                    Number("&H8000", -32768.0f), Number("&H7FFF", 32767.0f),
                    Number("&H10000", 65536.0f), Number("&HFFFFFFFF", -1.0f),
                    Number("&H80000000", -2147483648.0f), Number("&H7FFFFFFF", 2147483648.0f),
                    Number("&H0000000000000001", 1.0f), Number("&H-5", -5.0f), Number("&H+5", 5.0f),
                    Number("&H-FFFF", -65535.0f), Number("&H-80000000", -2147483648.0f),
                    Number("&-17", -15.0f)));

// Blanks are not skipped inside these numbers as they are in decimal ones, so "&H 5" and "&H5 %"
// are refused. E is a digit in hexadecimal, 5 * 16 + 14 = 94, and a leftover in octal. Values past
// 32 bits, or below -2^31 with a minus, overflow.
INSTANTIATE_TEST_SUITE_P(RadixEnds, NumberLineTest,
                         testing::Values(Redo("&8"), Redo("&O8"), Redo("&HG"), Redo("&H 5"),
                                         Redo("&H- 5"), Redo("&H5 %"), Redo("&H5.5"), Redo("&O5E"),
                                         Number("&H5E", 94.0f), Redo("&H5%%"),
                                         Overflow("&H100000000"), Overflow("&O77777777777"),
                                         Overflow("&H-80000001"),
                                         Overflow("&HFFFFFFFFFFFFFFFFFFFF")));

// A mark can refuse what the bare number allows: &HFFFFFFFF is -1, but with & it is a mismatch.
// With %, &HFFFF still passes as -1, whereas &H-FFFF is -65535 and lies outside the 16-bit range.
INSTANTIATE_TEST_SUITE_P(
    RadixMarks, NumberLineTest,
    testing::Values(Number("&HFFFF%", -1.0f), Number("&H7FFF%", 32767.0f),
                    Number("&H-8000%", -32768.0f), Number("&HFFFF&", -1.0f),
                    Number("&H7FFFFFFF&", 2147483648.0f), Number("&H-80000000&", -2147483648.0f),
                    Number("&H5!", 5.0f), Number("&H5#", 5.0f), Number("&H5@", 5.0f),
                    Number("&H5 ", 5.0f), Mismatch("&HFFFFFFFF&"), Mismatch("&H80000000&"),
                    Mismatch("&H10000%"), Mismatch("&H-8001%"), Mismatch("&H-FFFF%")));

// ----- Differential check against exact integer arithmetic -----

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRandomCases = 50'000;
#else
// Builds with the address sanitizer run slower and take the smaller count; the seed is the same,
// so they check the first part of the same sequence.
constexpr int kRandomCases = 300'000;
#endif

// A random decimal line and the written number it stands for.
class DecimalLineMaker {
 public:
  explicit DecimalLineMaker(std::uint64_t seed) : random_(seed) {}

  // A new line; number receives what it says.
  Text Make(exact::WrittenDecimal& number) {
    // Cleared first, because a line without a sign or an exponent leaves those members untouched
    // below.
    number = exact::WrittenDecimal{};
    Text line = Blanks(2);
    // 0 writes no sign, 1 a plus and 2 a minus.
    const int sign = Below(3);
    if (sign > 0) {
      number.negative = sign == 2;
      line += number.negative ? '-' : '+';
      line += Blanks(1);
    }
    // Up to 30 digits, so that many lines go past the 19 significant digits that count.
    const int total = 1 + Below(30);
    const bool point = Below(2) == 0;
    // With a point, either side may come out empty: of five digits, 0 before it gives the form
    // ".12345" and 5 gives "12345.".
    const int before = point ? Below(total + 1) : total;
    number.integer_digits = Digits(before);
    number.fraction_digits = Digits(total - before);
    line += Spread(number.integer_digits);
    if (point) line += Blanks(1) + "." + Blanks(1);
    line += Spread(number.fraction_digits);
    if (Below(5) != 0) AddExponent(number, line);
    // These two marks do not change the value or limit its range, so number need not record them;
    // %, & and @ would.
    if (Below(8) == 0) line += "!#"[Below(2)];
    line += Blanks(2);
    return line;
  }

 private:
  // An exponent that puts the value in one of the interesting ranges.
  void AddExponent(exact::WrittenDecimal& number, Text& line) {
    // The power of ten of the first integer digit, or -1 when there is none. Taking it off the
    // target puts that digit at 10^target: for 12345 and target 38 the exponent is 38 - 4 = 34,
    // and 12345E34 is 1.2345E38. Leading zeros make the value smaller than that.
    const int size = static_cast<int>(number.integer_digits.size()) - 1;
    int target = 0;
    switch (Below(4)) {
      case 0:
        target = Between(-30, 30);
        break;
      case 1:
        target = Between(36, 40);  // near the largest single value
        break;
      case 2:
        target = Between(-47, -36);  // subnormals and the smallest normal values
        break;
      default:
        target = Between(-80, 80);
        break;
    }
    const int exponent = target - size;
    number.exponent_negative = exponent < 0;
    // Up to two leading zeros go into both the line and the reference digits; the sign is kept
    // apart in exponent_negative.
    number.exponent_digits = std::string(static_cast<std::size_t>(Below(3)), '0') +
                             std::to_string(exponent < 0 ? -exponent : exponent);
    line += Blanks(1);
    line += "EeDd"[Below(4)];
    line += Blanks(1);
    // A minus has to be written, while a plus is optional and appears in about half of the other
    // lines.
    if (exponent < 0) {
      line += '-';
    } else if (Below(2) == 0) {
      line += '+';
    }
    line += Spread(number.exponent_digits);
  }

  // count digits, often led by zeros.
  std::string Digits(int count) {
    std::string digits;
    // About one time in four a run of zeros leads, possibly over the whole length, which makes the
    // part zero: five digits with three zeros look like "00047". A count of 0 gives an empty
    // string.
    const int zeros = Below(4) == 0 ? Below(count + 1) : 0;
    for (int i = 0; i < count; ++i) {
      digits += static_cast<char>('0' + (i < zeros ? 0 : Below(10)));
    }
    return digits;
  }

  // s with an occasional blank between its characters.
  Text Spread(const std::string& s) {
    Text spread;
    for (char c : s) {
      spread += c;
      // The blanks go only into the line; s itself, which the reference reads, stays without them.
      if (Below(12) == 0) spread += ' ';
    }
    return spread;
  }

  // Up to most blanks.
  Text Blanks(int most) { return Text(static_cast<std::size_t>(Below(most + 1)), ' '); }

  // The distribution includes both its ends, hence n - 1; n must be at least 1.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Every helper draws from this one generator, so one more or one fewer draw anywhere changes all
  // the lines that follow.
  std::mt19937_64 random_;
};

// Compares one line with the reference; returns a description of a difference.
std::string Difference(const Text& line, const exact::WrittenDecimal& number) {
  const exact::ExactResult expected = exact::ExactSingle(number);
  const ParsedNumber parsed = ParseNumber(line);
  const Outcome expected_outcome = expected.overflow ? Outcome::kOverflow : Outcome::kNumber;
  // When both sides overflow, the values are not compared, as neither stands for a number.
  if (parsed.outcome == expected_outcome &&
      (expected.overflow || Bits(parsed.value) == Bits(expected.value))) {
    return {};
  }
  // The bit patterns are printed because std::to_string writes a float with six decimals, which
  // would show tiny values as zero and many neighbours alike.
  return "\"" + line + "\": " + OutcomeName(parsed.outcome) + " " +
         std::to_string(Bits(parsed.value)) + ", expected " + OutcomeName(expected_outcome) + " " +
         std::to_string(Bits(expected.value));
}

TEST(NumberParserDifferential, RandomDecimalLinesMatchExactRounding) {
  DecimalLineMaker maker(20240611);
  int failures = 0;
  // ADD_FAILURE lets the loop go on, so the count stops it after ten differences instead of
  // flooding the output.
  for (int i = 0; i < kRandomCases && failures < 10; ++i) {
    exact::WrittenDecimal number;
    const Text line = maker.Make(number);
    const std::string difference = Difference(line, number);
    if (!difference.empty()) {
      ADD_FAILURE() << difference;
      ++failures;
    }
  }
}

// The written number digits * 10^power, and its line.
exact::WrittenDecimal Written(const std::string& digits, std::int64_t power, Text& line) {
  exact::WrittenDecimal number;
  // The digits are written without a point and the whole scale goes into the exponent: "25" with
  // power -1 becomes "25E-1".
  number.integer_digits = digits;
  number.exponent_negative = power < 0;
  number.exponent_digits = std::to_string(power < 0 ? -power : power);
  line = digits + "E" + (power < 0 ? "-" : "") + number.exponent_digits;
  return number;
}

// odd * 2^binary, exactly, as decimal digits and a power of ten.
std::pair<std::string, std::int64_t> DecimalOf(exact::BigUint odd, int binary) {
  std::int64_t power = 0;
  if (binary >= 0) {
    odd.ShiftLeft(binary);
  } else {
    // A negative power of two turns into a power of ten by 2^-k = 5^k / 10^k, which keeps every
    // digit exact: 5 * 2^-1 becomes 25 * 10^-1.
    for (int k = 0; k < -binary; ++k) odd.MultiplyAdd(5, 0);
    power = binary;
  }
  return {odd.ToDecimal(), power};
}

// The first count digits, rounded up in the last one when up is set.
std::pair<std::string, std::int64_t> Cut(const std::pair<std::string, std::int64_t>& number,
                                         std::size_t count, bool up) {
  // A number that is already short enough comes back whole, even with up set.
  if (count >= number.first.size()) return number;
  std::string digits = number.first.substr(0, count);
  if (up) {
    // The carry runs through trailing nines: "12996" cut to four digits goes from "1299" to
    // "1300". If all are nines, a 1 is put in front and the result has one digit more than count.
    // Zeros dropped behind the cut still round up.
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  // Each dropped digit raises the power by one, so "12345" cut to three digits is 123 * 10^2.
  return {digits, number.second + static_cast<std::int64_t>(number.first.size() - count)};
}

// Lines at and around the halfway points between neighbouring single values, and
// around the point above each where the double step stops landing on it, where each
// rounding step and the 19th digit matter.
TEST(NumberParserDifferential, HalfwayPointsMatchExactRounding) {
  std::mt19937_64 random(77);
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kPoints = 500;
#else
  constexpr int kPoints = 5'000;
#endif
  int failures = 0;
  for (int i = 0; i < kPoints && failures < 10; ++i) {
    // 0x7F800000 is the pattern of infinity, so the remainder gives any finite single from 0 to
    // FLT_MAX and no NaN. Above FLT_MAX, the halfway point is the limit of overflow.
    const auto bits = static_cast<std::uint32_t>(random() % 0x7F800000u);
    const std::uint32_t field = bits >> 23;
    // Normal values have a leading bit that the pattern leaves out; subnormal ones have none and
    // share the exponent -149. The 150 is the bias 127 plus 23 fraction bits. For 16777216 the
    // field is 151, so the mantissa is 2^23, the exponent 1 and the halfway point 16777217.
    const std::uint64_t mantissa = (bits & 0x7FFFFFu) | (field != 0 ? 0x800000u : 0u);
    const int exponent = field != 0 ? static_cast<int>(field) - 150 : -149;
    // The halfway point (2 * mantissa + 1) * 2^(exponent - 1).
    const auto halfway = DecimalOf(exact::BigUint(2 * mantissa + 1), exponent - 1);
    // Half a double step above it.
    exact::BigUint above_odd(2 * mantissa + 1);
    // Shifting by 29 and adding 1 gives the halfway point plus 2^(exponent - 30). For a normal
    // single, that is half the spacing of doubles there: at 16777217 it is 2^-29, about 1.86e-9.
    above_odd.ShiftLeft(29);
    above_odd.MultiplyAdd(1, 1);
    const auto above = DecimalOf(above_odd, exponent - 30);
    const auto keep = static_cast<std::size_t>(1 + random() % halfway.first.size());
    // The halfway point itself, cut short at a random digit, and with one digit more, which lies
    // just above it. The last three surround the double-step limit at 19 digits from below and
    // above, and at 20 digits, where the parser drops the last one.
    const std::vector<std::pair<std::string, std::int64_t>> variants = {
        halfway,
        Cut(halfway, keep, false),
        {halfway.first + "1", halfway.second - 1},
        Cut(above, 19, false),
        Cut(above, 19, true),
        Cut(above, 20, true),
    };
    for (const auto& [variant_digits, variant_power] : variants) {
      Text line;
      const exact::WrittenDecimal number = Written(variant_digits, variant_power, line);
      const std::string difference = Difference(line, number);
      // The limit of ten is looked at once for each point, so the variants of one point can take
      // the count a little past it.
      if (!difference.empty()) {
        ADD_FAILURE() << difference;
        ++failures;
      }
    }
  }
}

// The reference itself, on values whose rounding is known.
TEST(ExactDecimal, RoundsKnownValues) {
  // An empty exponent string means that no exponent is written.
  const auto single = [](std::string integer, std::string fraction, std::string exponent,
                         bool exponent_negative) {
    exact::WrittenDecimal number;
    number.integer_digits = std::move(integer);
    number.fraction_digits = std::move(fraction);
    number.exponent_digits = std::move(exponent);
    number.exponent_negative = exponent_negative;
    return exact::ExactSingle(number);
  };
  EXPECT_EQ(Bits(single("2", "5", "", false).value), Bits(2.5f));
  EXPECT_EQ(Bits(single("16777217", "", "", false).value), Bits(16777216.0f));
  EXPECT_EQ(Bits(single("16777219", "", "", false).value), Bits(16777220.0f));
  EXPECT_EQ(Bits(single("16777217", "00000000187", "", false).value), Bits(16777218.0f));
  EXPECT_EQ(Bits(single("16777217", "000000001869", "", false).value), Bits(16777216.0f));
  // Rounded straight to single this would be 16777218. The result is 16777216 because 1e-9 is less
  // than half a double step, so the double is exactly 16777217 and the tie goes to even; the
  // reference must follow both steps.
  EXPECT_EQ(Bits(single("16777217", "000000001", "", false).value), Bits(16777216.0f));
  EXPECT_EQ(Bits(single("1", "", "45", true).value), 1u);
  EXPECT_EQ(Bits(single("7", "", "46", true).value), 0u);
  EXPECT_TRUE(single("1", "", "39", false).overflow);
  // 3.4028235e38 lies a little above FLT_MAX but below the halfway point to 2^128, so it rounds
  // down and stays in range.
  EXPECT_FALSE(single("3", "4028235", "38", false).overflow);
}

}  // namespace
}  // namespace voradial
