// Fuzzes the reader of call-log lines with raw lines and with lines put together from the
// pieces of every notation (digits, blanks, separators, the spaces and dashes of pasted
// text, "+", "tel:", parameters, extension marks, a byte-order mark), some padded past
// the longest line. Checks against a model written plainly from the notation's rules
// (normalise, trim, cut off the extension, count the digits): the same kind and the same
// area code and exchange for every line. Of the reasons: one is given exactly when the
// line is invalid, of printable ASCII, of a known form; a line longer than the longest
// is answered alike whatever follows its first bytes. And the reader of common
// notations gives the byte-by-byte reader's answer, reason and all, and says a line is
// plain only when it is.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/json_text.hpp"
#include "app/phone_number.hpp"
#include "fuzz_check.hpp"

namespace voradial {
namespace {

using namespace std::string_view_literals;

// ---------------------------------------------------------------------------------------
// The model.

constexpr std::array kBlanks = {" "sv,      "\t"sv,     "\u00A0"sv, "\u2000"sv, "\u2001"sv,
                                "\u2002"sv, "\u2003"sv, "\u2004"sv, "\u2005"sv, "\u2006"sv,
                                "\u2007"sv, "\u2008"sv, "\u2009"sv, "\u200A"sv, "\u200B"sv};
constexpr std::array kDashes = {"\u2010"sv, "\u2011"sv, "\u2012"sv, "\u2013"sv,
                                "\u2014"sv, "\u2015"sv, "\u2212"sv};

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool AllOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::string_view kDigitChars = "0123456789";
constexpr std::string_view kAlnum =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The text without blanks of any kind at either end.
std::string_view Trimmed(std::string_view text) {
  for (bool more = true; more;) {
    more = false;
    for (const std::string_view blank : kBlanks) {
      if (text.starts_with(blank)) text.remove_prefix(blank.size()), more = true;
      if (text.ends_with(blank)) text.remove_suffix(blank.size()), more = true;
    }
  }
  return text;
}

// Every space of pasted text as " ", every dash as "-".
std::string Normalised(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    std::size_t length = 0;
    char as = text.front();
    for (const std::string_view blank : kBlanks) {
      if (text.starts_with(blank)) length = blank.size(), as = ' ';
    }
    for (const std::string_view dash : kDashes) {
      if (text.starts_with(dash)) length = dash.size(), as = '-';
    }
    out += as;
    text.remove_prefix(length > 0 ? length : 1);
  }
  return out;
}

// "AAA EEE" of ten digits, or "invalid".
std::string OfTenDigits(const std::string& digits) {
  if (digits.size() != 10 || digits[0] < '2' || digits[3] < '2') return "invalid";
  return digits.substr(0, 3) + " " + digits.substr(3, 3);
}

std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

bool IsExtension(const std::string& rest) {
  const std::string lower = Lowered(rest);
  std::size_t at = 0;
  if (lower.starts_with("ext")) {
    at = 3;
  } else if (lower.starts_with("x") || lower.starts_with("#")) {
    at = 1;
  } else {
    return false;
  }
  if (lower.substr(at, 1) == ".") ++at;
  const std::size_t digits = lower.find_first_not_of(" \t", at);
  if (digits == std::string::npos || kDigitChars.find(lower[digits]) == std::string::npos) {
    return false;
  }
  const std::size_t after = lower.find_first_not_of(kDigitChars, digits);
  return after == std::string::npos || AllOf(lower.substr(after), " \t");
}

std::string ModelTel(std::string_view uri) {
  if (!uri.starts_with("+")) return "invalid";
  std::size_t end = uri.find(';');
  const std::string_view number = uri.substr(1, end == std::string_view::npos ? end : end - 1);
  if (!AllOf(number, "0123456789-.()")) return "invalid";
  while (end != std::string_view::npos) {
    const std::size_t next = uri.find(';', end + 1);
    const std::string_view parameter =
        uri.substr(end + 1, next == std::string_view::npos ? next : next - end - 1);
    const std::size_t equals = parameter.find('=');
    const std::string_view name = parameter.substr(0, equals);
    if (name.empty() || !AllOf(name, std::string(kAlnum) + "-")) return "invalid";
    if (Lowered(std::string(name)) == "ext") {
      if (equals == std::string_view::npos) return "invalid";
      const std::string_view value = parameter.substr(equals + 1);
      if (!AllOf(value, "0123456789-.()") || DigitsOf(value).empty()) return "invalid";
    } else if (equals != std::string_view::npos) {
      const std::string_view value = parameter.substr(equals + 1);
      if (value.empty() || !AllOf(value, std::string(kAlnum) + "[]/:&+$-_.!~*'()%")) {
        return "invalid";
      }
    }
    end = next;
  }
  const std::string digits = DigitsOf(number);
  if (digits.size() != 11 || digits[0] != '1') return "invalid";
  return OfTenDigits(digits.substr(1));
}

// What the notations' rules make of a line: "AAA EEE", "" for a blank line, "invalid".
std::string Model(std::string_view line) {
  if (line.size() > kLongestNumberLine) return "invalid";
  const std::string_view trimmed = Trimmed(line);
  if (trimmed.empty()) return "";
  if (Lowered(std::string(trimmed.substr(0, 4))) == "tel:") return ModelTel(trimmed.substr(4));
  std::string body = Normalised(trimmed);
  bool plus = false;
  if (body.starts_with("+")) {
    body = body.substr(std::min(body.size(), body.find_first_not_of(" \t", 1)));
    if (!body.starts_with("1")) return "invalid";
    plus = true;
  }
  const std::size_t other = body.find_first_not_of("0123456789 \t-.()");
  const std::string number = body.substr(0, other);
  if (other != std::string::npos &&
      (DigitsOf(number).empty() || !IsExtension(body.substr(other)))) {
    return "invalid";
  }
  const std::string digits = DigitsOf(number);
  if (plus) return digits.size() == 11 ? OfTenDigits(digits.substr(1)) : "invalid";
  if (digits.size() == 11 && digits[0] == '1') return OfTenDigits(digits.substr(1));
  return OfTenDigits(digits);
}

// ---------------------------------------------------------------------------------------
// The program's answers.

std::string Outcome(const PhoneNumber& number) {
  switch (number.kind) {
    case PhoneNumber::Kind::kNumber:
      return std::string(number.AreaCode()) + " " + std::string(number.Exchange());
    case PhoneNumber::Kind::kBlank:
      return "";
    case PhoneNumber::Kind::kInvalid:
      return "invalid";
  }
  return "?";
}

// Whether a reason is printable ASCII of one of the documented forms.
bool IsKnownReason(std::string_view reason) {
  for (const char c : reason) {
    if (c < 0x20 || c >= 0x7F) return false;
  }
  constexpr std::array kWhole = {"unexpected byte-order mark"sv,  "an extension without digits"sv,
                                 "more than 10 digits"sv,         "not a +1 number"sv,
                                 "the area code starts with 0"sv, "the area code starts with 1"sv,
                                 "the exchange starts with 0"sv,  "the exchange starts with 1"sv,
                                 "longer than 1,024 bytes"sv,     "1 digit, not 10"sv};
  for (const std::string_view whole : kWhole) {
    if (reason == whole) return true;
  }
  if (reason.size() == 16 && reason[0] >= '0' && reason[0] <= '9' && reason[0] != '1' &&
      reason.substr(1) == " digits, not 10") {
    return true;
  }
  if (reason.starts_with("unknown extension mark '") && reason.ends_with("'")) return true;
  if (reason.starts_with("unexpected character '")) {
    const std::string_view rest = reason.substr(22);
    const std::size_t quote = rest.size() >= 4 && rest.starts_with("\\x") ? 4 : 1;
    return rest.size() > quote && rest[quote] == '\'' &&
           (rest.size() == quote + 1 || rest.substr(quote + 1) == " in the extension");
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// The lines.

constexpr std::array kPieces = {"0"sv,
                                "1"sv,
                                "2"sv,
                                "5"sv,
                                "9"sv,
                                "201"sv,
                                "200"sv,
                                "1234"sv,
                                "2012001234"sv,
                                " "sv,
                                "\t"sv,
                                "-"sv,
                                "."sv,
                                "("sv,
                                ")"sv,
                                "+"sv,
                                "+1"sv,
                                "x"sv,
                                "X"sv,
                                "ext"sv,
                                "EXT"sv,
                                "#"sv,
                                "e"sv,
                                ":"sv,
                                ";"sv,
                                "="sv,
                                "tel:"sv,
                                "TEL:"sv,
                                ";ext="sv,
                                ";isub="sv,
                                ";phone-context=+1"sv,
                                "a"sv,
                                "\u00A0"sv,
                                "\u2003"sv,
                                "\u200B"sv,
                                "\u2010"sv,
                                "\u2013"sv,
                                "\u2212"sv,
                                "\u3000"sv,
                                "\xEF\xBB\xBF"sv,
                                "\xE2\x80"sv,
                                "\xC2"sv,
                                "%"sv,
                                "!"sv,
                                "\r"sv,
                                "\x7F"sv,
                                "\xFF"sv};

std::string MadeLine(FuzzedDataProvider& input) {
  std::string line;
  const std::size_t pieces = input.ConsumeIntegralInRange<std::size_t>(0, 24);
  for (std::size_t i = 0; i < pieces && input.remaining_bytes() > 0; ++i) {
    line += kPieces[input.ConsumeIntegralInRange<std::size_t>(0, kPieces.size() - 1)];
  }
  // Some lines padded to about the longest, before or after the number.
  switch (input.ConsumeIntegralInRange<int>(0, 3)) {
    case 1:
      line =
          std::string(kLongestNumberLine - input.ConsumeIntegralInRange<std::size_t>(0, 12), ' ') +
          line;
      break;
    case 2:
      line += std::string(kLongestNumberLine - input.ConsumeIntegralInRange<std::size_t>(0, 12),
                          input.ConsumeBool() ? ' ' : '7');
      break;
    default:
      break;
  }
  return line;
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);
  const std::string line =
      input.ConsumeBool() ? MadeLine(input) : input.ConsumeRemainingBytesAsString();
  const PhoneNumber number = ParsePhoneNumber(line);
  Check(Outcome(number) == Model(line));
  // The fast reader of short lines gives what the byte-by-byte reader gives, reason and
  // all.
  const PhoneNumber byte_by_byte = number_reference::ParsePhoneNumber(line);
  Check(number.kind == byte_by_byte.kind && number.AreaCode() == byte_by_byte.AreaCode() &&
        number.Exchange() == byte_by_byte.Exchange() && number.Reason() == byte_by_byte.Reason());
  // A line said to be plain is UTF-8 text with no control byte, '\\', '"' or ','.
  if (number.plain_line) {
    Check(IsUtf8(line));
    for (const char c : line) {
      Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '\\' && c != '"' &&
            c != ',');
    }
  }
  const bool invalid = number.kind == PhoneNumber::Kind::kInvalid;
  Check(invalid == !number.Reason().empty());
  Check(!invalid || IsKnownReason(number.Reason()));
  if (line.size() > kLongestNumberLine) {
    const PhoneNumber first =
        ParsePhoneNumber(std::string_view(line).substr(0, kLongestNumberLine + 1));
    Check(first.kind == number.kind && first.Reason() == number.Reason());
  }
  return 0;
}
