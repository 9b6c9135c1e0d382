// What makes a well-formed UTF-8 character: its first byte tells its length and the
// range its second byte must fall in (no overlong forms, no surrogates, nothing above
// U+10FFFF); every later byte is a continuation byte. The one statement of the rule, for
// every reader of UTF-8 in the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace voradial {

struct Utf8Lead {
  std::size_t length = 0;   // 1 to 4; 0: the byte starts no character
  char32_t bits = 0;        // the bits of the code point the first byte holds
  std::uint8_t low = 0x80;  // the range of the second byte
  std::uint8_t high = 0xBF;
};

constexpr Utf8Lead Utf8LeadOf(std::uint8_t lead) {
  if (lead < 0x80) return {1, lead, 0x80, 0xBF};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu, 0x80, 0xBF};
  if (lead >= 0xE0 && lead <= 0xEF) {
    return {3, lead & 0x0Fu, std::uint8_t(lead == 0xE0 ? 0xA0 : 0x80),
            std::uint8_t(lead == 0xED ? 0x9F : 0xBF)};
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return {4, lead & 0x07u, std::uint8_t(lead == 0xF0 ? 0x90 : 0x80),
            std::uint8_t(lead == 0xF4 ? 0x8F : 0xBF)};
  }
  return {};  // a continuation byte, or a byte that never leads
}

// Whether byte may stand at place 1 to length - 1 of the character that lead begins.
constexpr bool FitsUtf8Place(const Utf8Lead& lead, std::size_t place, std::uint8_t byte) {
  return place == 1 ? byte >= lead.low && byte <= lead.high : (byte & 0xC0) == 0x80;
}

// The length of the well-formed character at the start of text, or 0 when there is none
// (text empty, a byte out of place, or the character cut short).
constexpr std::size_t Utf8CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const Utf8Lead lead = Utf8LeadOf(static_cast<std::uint8_t>(text[0]));
  if (lead.length == 0 || text.size() < lead.length) return 0;
  for (std::size_t place = 1; place < lead.length; ++place) {
    if (!FitsUtf8Place(lead, place, static_cast<std::uint8_t>(text[place]))) return 0;
  }
  return lead.length;
}

}  // namespace voradial
