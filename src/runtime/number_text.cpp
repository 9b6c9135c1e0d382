#include "runtime/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace voradial {
namespace {

constexpr int kShownDigits = 7;       // significant digits of a shown number
constexpr int kExpansionDigits = 16;  // digits of the decimal expansion rounded from
constexpr int kPlainLimit = 7;        // the largest power and length in plain notation

// A magnitude as significant digits d1...dn and the power of ten e such that the
// magnitude is the integer d1...dn times 10 to the power e.
struct Digits {
  std::string digits;
  int power = 0;
};

// The magnitude's digits, rounded to the shown significant digits by the next digit.
Digits SignificantDigits(double magnitude) {
  if (magnitude == 0.0) return Digits{"0", 0};
  // "d.ddddddddddddddde+XX": 16 significant digits, then the power of the first digit.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kExpansionDigits - 1, magnitude);
  const std::string expansion(buffer);
  const std::size_t exponent_at = expansion.find('e');
  int first_power = std::atoi(expansion.c_str() + exponent_at + 1);
  std::string all = expansion.substr(0, 1) + expansion.substr(2, exponent_at - 2);

  std::string kept = all.substr(0, kShownDigits);
  if (all[kShownDigits] >= '5') {
    int at = kShownDigits - 1;
    while (at >= 0 && kept[static_cast<std::size_t>(at)] == '9') {
      kept[static_cast<std::size_t>(at)] = '0';
      --at;
    }
    if (at < 0) {
      // The carry ran out of the first digit: one power of ten higher.
      kept = "1";
      ++first_power;
    } else {
      ++kept[static_cast<std::size_t>(at)];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  const int count = static_cast<int>(kept.size());
  return Digits{kept, first_power - (count - 1)};
}

// The two-digit (at least) exponent part: "E", its sign, its digits.
std::string ExponentPart(int exponent) {
  std::string part = exponent < 0 ? "E-" : "E+";
  const int size = std::abs(exponent);
  if (size < 10) part += '0';
  part += std::to_string(size);
  return part;
}

// Digits and power written out, plain where they fit and with an exponent otherwise.
std::string Notation(const Digits& number) {
  const std::string& d = number.digits;
  const int n = static_cast<int>(d.size());
  const int e = number.power;
  if (std::abs(e) <= kPlainLimit && n + e <= kPlainLimit) {
    if (e >= 0) return d + std::string(static_cast<std::size_t>(e), '0');
    if (n + e >= 1) {
      const auto whole = static_cast<std::size_t>(n + e);
      return d.substr(0, whole) + "." + d.substr(whole);
    }
    return "." + std::string(static_cast<std::size_t>(-(n + e)), '0') + d;
  }
  std::string text = d.substr(0, 1);
  if (n > 1) text += "." + d.substr(1);
  return text + ExponentPart(e + n - 1);
}

}  // namespace

Text NumberText(float value) {
  const Text sign = std::signbit(value) && value != 0.0f ? "-" : " ";
  if (std::isnan(value)) return " NAN";
  if (std::isinf(value)) return sign + "INF";
  return sign + Notation(SignificantDigits(std::fabs(static_cast<double>(value))));
}

}  // namespace voradial
