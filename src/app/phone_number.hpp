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
  // Whether the line is known to be UTF-8 text with no control byte and none of '\\', '"'
  // and ',', which every form writes as it is (so a printer may, without looking); false
  // when not known.
  bool plain_line = false;
  // For kInvalid: why the line is not a number (held here: a number is copied freely);
  // its first reason_length bytes alone are set.
  std::array<char, 64> reason_text;
  std::size_t reason_length = 0;

  std::string_view Reason() const { return {reason_text.data(), reason_length}; }
  std::string_view AreaCode() const { return {area_code.data(), area_code.size()}; }
  std::string_view Exchange() const { return {exchange.data(), exchange.size()}; }
};

// The longest line that can be a number, in bytes: a longer line is invalid whatever
// follows, so a reader need keep no more of a line than this and one byte.
constexpr std::size_t kLongestNumberLine = 1024;

// Reads one line of a call log (without its line end), in one of two notations, with
// blanks around it ignored:
// - As people write a number: ten digits with blanks, tabs, "-", ".", "(" and ")"
//   anywhere between them, optionally after "1" or "+1" (blanks allowed after the "+"),
//   optionally followed by an extension ("x", "ext" or "#", letters in any case, then
//   digits, a "." or blanks before them allowed), which is ignored. In UTF-8, the
//   spaces U+00A0 and U+2000 to U+200B are blanks and the dashes U+2010 to U+2015 and
//   U+2212 are "-".
// - An RFC 3966 URI of a global number: "tel:" (in any case), "+1", the ten digits with
//   "-", ".", "(" and ")" as visual separators, then parameters, each ";NAME" or
//   ";NAME=VALUE": ";ext=" and digits is the extension, ignored; others are ignored.
// A line of nothing but blanks is blank. Anything else is invalid, with the reason:
//   "unexpected character 'c'" (shown as \xNN when it is not printable ASCII),
//   "unexpected byte-order mark", "unknown extension mark 'ext:'",
//   "an extension without digits", "unexpected character 'c' in the extension",
//   "more than 10 digits", "N digits, not 10" (for N from 0 to 9; "1 digit, not 10"),
//   "not a +1 number", "the area code starts with 0" (or 1), "the exchange starts
//   with 0" (or 1).
// A line longer than kLongestNumberLine bytes is invalid: the reason is the first of
// these that its first kLongestNumberLine bytes show, else "longer than 1,024 bytes".
// Allocates nothing. The common notations of short lines are read many bytes at a time;
// every other line byte by byte, by number_reference::ParsePhoneNumber, which gives the
// same answer for every line (the tests and a fuzz target hold the two equal).
PhoneNumber ParsePhoneNumber(std::string_view line);

namespace number_reference {
// ParsePhoneNumber, every line read byte by byte.
PhoneNumber ParsePhoneNumber(std::string_view line);
}  // namespace number_reference

}  // namespace voradial
