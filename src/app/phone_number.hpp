// A telephone number as a call log holds it: ten digits, the area code and the exchange
// first, in any of the usual notations.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace voradial {

// What a line of a call log gives.
struct PhoneNumber {
  enum class Kind { kNumber, kBlank, kInvalid };
  Kind kind = Kind::kBlank;
  // For kNumber: the first three digits and the next three.
  std::array<char, 3> area_code{};
  std::array<char, 3> exchange{};
  // For kInvalid: why the line is not a number (held here: a number is copied freely).
  std::array<char, 32> reason_text{};
  std::size_t reason_length = 0;

  std::string_view Reason() const { return {reason_text.data(), reason_length}; }
  std::string_view AreaCode() const { return {area_code.data(), area_code.size()}; }
  std::string_view Exchange() const { return {exchange.data(), exchange.size()}; }
};

// Reads one line of a call log (without its line end). A number is ten digits with
// blanks, tabs, "-", ".", "(" and ")" anywhere between them, optionally after "1" or
// "+1", optionally followed by an extension ("x", "ext" or "#", letters in any case,
// then digits, a "." or blanks before them allowed), which is ignored. A line of
// nothing but blanks and tabs is blank. Anything else is invalid, with the reason:
//   "unexpected character 'c'" (shown as \xNN when it is not printable ASCII),
//   "an extension without digits", "N digits, not 10", "not a +1 number",
//   "the area code starts with 0" (or 1), "the exchange starts with 0" (or 1).
// Allocates nothing.
PhoneNumber ParsePhoneNumber(std::string_view line);

}  // namespace voradial
