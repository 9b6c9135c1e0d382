/*
 * Converts between code points and UTF-8 bytes: one function appends a single code point to a
 * string, the other decodes a whole text or nothing.
 */
#include "platform/utf8_encoding.hpp"

#include "runtime/utf8_character.hpp"

namespace voradial {

void AppendUtf8(std::string& out, char32_t point) {
  // The bits of the code point below the lead byte, six to each continuation byte.
  const auto continuation = [&out, point](int shift) {
    out += static_cast<char>(0x80 | ((point >> shift) & 0x3F));
  };
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    continuation(0);
  } else if (point < 0x10000) {
    // Three bytes, high bits first: U+20AC gives E2, then 82 and AC.
    out += static_cast<char>(0xE0 | (point >> 12));
    continuation(6);
    continuation(0);
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    continuation(12);
    continuation(6);
    continuation(0);
  }
}

// Empty text gives an empty string, not nullopt; one bad sequence discards the points already
// decoded.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string points;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text.substr(at));
    // A zero length must end the loop, since at would never advance.
    if (length == 0) return std::nullopt;
    char32_t point = Utf8LeadOf(static_cast<unsigned char>(text[at])).bits;
    for (std::size_t i = 1; i < length; ++i) {
      // Each step makes room for six more bits: for E2 82 AC, 2 becomes 0x82, then 0x20AC.
      point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    }
    points += point;
    at += length;
  }
  return points;
}

}  // namespace voradial
