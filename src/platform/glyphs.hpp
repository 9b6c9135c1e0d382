// The glyphs of the screen's 256 character codes (code page 437), as the user's terminal
// can show them: UTF-8 where the terminal's locale is UTF-8, an ASCII look-alike elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voradial {

// The Unicode code point of the glyph of a code (code 0 shows as a blank).
char32_t GlyphCodePoint(std::uint8_t code);
// The code whose glyph is the code point (a blank gives 32), if there is one.
std::optional<std::uint8_t> CodeOfGlyph(char32_t code_point);
// A printable ASCII character that looks like the glyph of a code, or '?'.
char AsciiGlyph(std::uint8_t code);

// Text typed at the host (on the command line) as the codes it stands for: in a UTF-8
// locale (utf8) each character is the code whose glyph it is, as the glyphs sent for the
// codes show them, and nullopt when a character has no code or the text is not UTF-8;
// in any other locale each byte is its own code.
std::optional<std::string> CodesOfTypedText(std::string_view typed, bool utf8);

// The bytes to send for each code, prepared once for one kind of terminal. None of them
// is ever a control character (C0, DEL or C1), so no code can act on the terminal.
class Glyphs {
 public:
  // utf8: whether the terminal's locale is UTF-8 (the caller asks nl_langinfo).
  explicit Glyphs(bool utf8);

  // The bytes that show the glyph of a code.
  std::string_view Of(std::uint8_t code) const {
    const Entry& entry = entries_[code];
    return std::string_view(entry.bytes.data(), entry.length);
  }

 private:
  struct Entry {
    std::array<char, 4> bytes{};
    std::size_t length = 0;
  };
  std::array<Entry, 256> entries_{};
};

}  // namespace voradial
