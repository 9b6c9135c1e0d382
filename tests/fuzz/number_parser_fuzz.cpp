// Fuzzes the number reader with any line of up to 255 characters: no crash, no undefined
// behaviour, one of the four outcomes, a finite value, the same answer twice, blanks
// around the line make no difference, and a plain decimal number has the value of the
// exact reading by the rounding rules (the first 19 significant digits, rounded to a
// 64-bit significand, then to double, then to single precision).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <source_location>
#include <string>

#include "exact_decimal.hpp"
#include "fuzz_check.hpp"
#include "runtime/number_parser.hpp"

namespace voradial {
namespace {

using Outcome = ParsedNumber::Outcome;

constexpr std::size_t kLongestLine = 255;

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const ParsedNumber& a, const ParsedNumber& b) {
  return a.outcome == b.outcome && (a.outcome != Outcome::kNumber || SameBits(a.value, b.value));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The reading of a line that holds one plain decimal number with nothing inside it but
// a sign, digits, a point and an exponent (blanks only around it), by the exact
// reference; nothing for any other line.
std::optional<ParsedNumber> PlainDecimal(const Text& line) {
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < line.size() && line[i] == ' ') ++i;
  };
  skip_blanks();
  exact::WrittenDecimal written;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) written.negative = line[i++] == '-';
  bool after_point = false;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '.' && !after_point) {
      after_point = true;
    } else if (IsDigit(c)) {
      (after_point ? written.fraction_digits : written.integer_digits).push_back(c);
    } else {
      break;
    }
  }
  if (written.integer_digits.empty() && written.fraction_digits.empty()) return std::nullopt;
  if (i < line.size() && (line[i] == 'E' || line[i] == 'e' || line[i] == 'D' || line[i] == 'd')) {
    ++i;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
      written.exponent_negative = line[i++] == '-';
    }
    if (i >= line.size() || !IsDigit(line[i])) return std::nullopt;
    for (; i < line.size() && IsDigit(line[i]); ++i) written.exponent_digits.push_back(line[i]);
  }
  skip_blanks();
  if (i != line.size()) return std::nullopt;

  const exact::ExactResult result = exact::ExactSingle(written);
  if (result.overflow) return ParsedNumber{Outcome::kOverflow, 0.0f};
  if (result.value == 0.0f) return ParsedNumber{Outcome::kNumber, 0.0f};
  return ParsedNumber{Outcome::kNumber, result.value};
}

// The characters that numbers are made of, for lines that look like numbers.
constexpr char kNumberAlphabet[] = "0123456789.+-eEdD &hHoOaAfF%!#@,\t";

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  if (size == 0 || size > kLongestLine + 1) return -1;
  // The first byte chooses between the bytes as they are and the bytes as characters of
  // numbers.
  Text line(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    for (char& c : line) {
      c = kNumberAlphabet[static_cast<std::uint8_t>(c) % (sizeof kNumberAlphabet - 1)];
    }
  }

  const ParsedNumber first = ParseNumber(line);
  Check(first.outcome == Outcome::kNumber || first.outcome == Outcome::kRedo ||
        first.outcome == Outcome::kOverflow || first.outcome == Outcome::kTypeMismatch);
  if (first.outcome == Outcome::kNumber) {
    Check(std::isfinite(first.value));
    // A zero never keeps a sign.
    Check(first.value != 0.0f || !std::signbit(first.value));
  }
  Check(Same(ParseNumber(line), first));

  if (line.size() < kLongestLine) {
    Check(Same(ParseNumber(" " + line), first));
    Check(Same(ParseNumber(line + " "), first));
  }
  if (const std::optional<ParsedNumber> plain = PlainDecimal(line)) Check(Same(*plain, first));
  return 0;
}
