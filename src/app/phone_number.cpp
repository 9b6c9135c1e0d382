#include "app/phone_number.hpp"

#include <cstddef>
#include <cstdint>

namespace voradial {

namespace {

constexpr std::size_t kDigits = 10;
// More digits than any number has: counting stops there.
constexpr std::size_t kDigitRoom = 24;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// What each byte is to a number: the loop over a line looks it up once.
enum class CharClass : std::uint8_t { kOther, kDigit, kBlank, kSeparator, kPlus };
constexpr std::array<CharClass, 256> kClassOf = [] {
  std::array<CharClass, 256> classes{};
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<std::uint8_t>(c)] = CharClass::kDigit;
  for (const char c : {' ', '\t'}) classes[static_cast<std::uint8_t>(c)] = CharClass::kBlank;
  for (const char c : {'-', '.', '(', ')'}) {
    classes[static_cast<std::uint8_t>(c)] = CharClass::kSeparator;
  }
  classes['+'] = CharClass::kPlus;
  return classes;
}();
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Appends text to the reason.
void AddToReason(PhoneNumber& number, std::string_view text) {
  for (const char c : text) number.reason_text[number.reason_length++] = c;
}

PhoneNumber Invalid(std::string_view reason) {
  PhoneNumber number;
  number.kind = PhoneNumber::Kind::kInvalid;
  AddToReason(number, reason);
  return number;
}

// "unexpected character 'c'", or with \xNN for a byte that is not printable ASCII.
PhoneNumber UnexpectedCharacter(char c) {
  PhoneNumber number = Invalid("unexpected character '");
  const auto code = static_cast<unsigned char>(c);
  if (code >= 0x20 && code < 0x7F) {
    AddToReason(number, std::string_view(&c, 1));
  } else {
    constexpr std::string_view kHex = "0123456789abcdef";
    const char hex[] = {'\\', 'x', kHex[code >> 4], kHex[code & 0xF]};
    AddToReason(number, std::string_view(hex, sizeof hex));
  }
  AddToReason(number, "'");
  return number;
}

// The length of the extension mark at the start of rest ("x", "ext" or "#"), or 0.
std::size_t ExtensionMark(std::string_view rest) {
  if (rest.front() == '#' || Lower(rest.front()) == 'x') return 1;
  if (rest.size() >= 3 && Lower(rest[0]) == 'e' && Lower(rest[1]) == 'x' && Lower(rest[2]) == 't') {
    return 3;
  }
  return 0;
}

// Whether what follows an extension mark is an extension: an optional ".", blanks, at
// least one digit, blanks.
bool IsExtension(std::string_view rest) {
  std::size_t at = 0;
  if (at < rest.size() && rest[at] == '.') ++at;
  while (at < rest.size() && IsBlank(rest[at])) ++at;
  const std::size_t digits_start = at;
  while (at < rest.size() && IsDigit(rest[at])) ++at;
  if (at == digits_start) return false;
  while (at < rest.size() && IsBlank(rest[at])) ++at;
  return at == rest.size();
}

}  // namespace

PhoneNumber ParsePhoneNumber(std::string_view line) {
  std::array<char, kDigitRoom> digits{};
  std::size_t count = 0;
  bool plus = false;
  bool seen_anything = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    switch (kClassOf[static_cast<std::uint8_t>(c)]) {
      case CharClass::kDigit:
        if (count < kDigitRoom) digits[count] = c;
        ++count;
        seen_anything = true;
        continue;
      case CharClass::kBlank:
        continue;
      case CharClass::kSeparator:
        seen_anything = true;
        continue;
      case CharClass::kPlus:
        if (!seen_anything) {
          if (at + 1 >= line.size() || line[at + 1] != '1') return Invalid("not a +1 number");
          plus = true;
          seen_anything = true;
          continue;
        }
        break;
      case CharClass::kOther:
        break;
    }
    const std::size_t mark = ExtensionMark(line.substr(at));
    if (mark == 0 || count == 0) return UnexpectedCharacter(c);
    if (!IsExtension(line.substr(at + mark))) return Invalid("an extension without digits");
    seen_anything = true;
    break;
  }
  if (!seen_anything) return PhoneNumber{};

  // The "1" before the ten digits: after "+" always there, else known by the count.
  const std::size_t first = plus || (count == kDigits + 1 && digits[0] == '1') ? 1 : 0;
  if (count - first != kDigits) {
    // "N digits, not 10".
    const std::size_t shown = count - first < 100 ? count - first : 99;
    const char figures[] = {static_cast<char>('0' + shown / 10),
                            static_cast<char>('0' + shown % 10)};
    PhoneNumber number =
        Invalid(shown >= 10 ? std::string_view(figures, 2) : std::string_view(figures + 1, 1));
    AddToReason(number, " digits, not 10");
    return number;
  }
  PhoneNumber number;
  number.kind = PhoneNumber::Kind::kNumber;
  for (std::size_t i = 0; i < 3; ++i) {
    number.area_code[i] = digits[first + i];
    number.exchange[i] = digits[first + 3 + i];
  }
  if (number.area_code[0] <= '1') {
    return Invalid(number.area_code[0] == '0' ? "the area code starts with 0"
                                              : "the area code starts with 1");
  }
  if (number.exchange[0] <= '1') {
    return Invalid(number.exchange[0] == '0' ? "the exchange starts with 0"
                                             : "the exchange starts with 1");
  }
  return number;
}

}  // namespace voradial
