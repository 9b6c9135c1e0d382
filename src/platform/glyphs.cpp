/*
 * Translates between the screen's one-byte codes and what a terminal can display, in both
 * directions. kCodePoints, indexed by code, serves UTF-8: GlyphCodePoint reads it forwards and
 * CodeOfGlyph searches it backwards, so typed text comes back as the codes whose glyphs it shows.
 * AsciiGlyph answers for other terminals from two tables of look-alikes. The Glyphs constructor
 * runs one of these two ways over all 256 codes once, so that Of only hands out ready bytes.
 */
#include "platform/glyphs.hpp"

#include <algorithm>
#include <string>

#include "platform/utf8_encoding.hpp"

namespace voradial {
namespace {

// The code points of codes 0 to 255.
constexpr std::array<char32_t, 256> kCodePoints = {
    // 0 to 31: the PC symbols (0 is a blank)
    0x0020,
    0x263A,
    0x263B,
    0x2665,
    0x2666,
    0x2663,
    0x2660,
    0x2022,
    0x25D8,
    0x25CB,
    0x25D9,
    0x2642,
    0x2640,
    0x266A,
    0x266B,
    0x263C,
    0x25BA,
    0x25C4,
    0x2195,
    0x203C,
    0x00B6,
    0x00A7,
    0x25AC,
    0x21A8,
    0x2191,
    0x2193,
    0x2192,
    0x2190,
    0x221F,
    0x2194,
    0x25B2,
    0x25BC,
    // 32 to 127: ASCII, with the house at 127
    0x0020,
    0x0021,
    0x0022,
    0x0023,
    0x0024,
    0x0025,
    0x0026,
    0x0027,
    0x0028,
    0x0029,
    0x002A,
    0x002B,
    0x002C,
    0x002D,
    0x002E,
    0x002F,
    0x0030,
    0x0031,
    0x0032,
    0x0033,
    0x0034,
    0x0035,
    0x0036,
    0x0037,
    0x0038,
    0x0039,
    0x003A,
    0x003B,
    0x003C,
    0x003D,
    0x003E,
    0x003F,
    0x0040,
    0x0041,
    0x0042,
    0x0043,
    0x0044,
    0x0045,
    0x0046,
    0x0047,
    0x0048,
    0x0049,
    0x004A,
    0x004B,
    0x004C,
    0x004D,
    0x004E,
    0x004F,
    0x0050,
    0x0051,
    0x0052,
    0x0053,
    0x0054,
    0x0055,
    0x0056,
    0x0057,
    0x0058,
    0x0059,
    0x005A,
    0x005B,
    0x005C,
    0x005D,
    0x005E,
    0x005F,
    0x0060,
    0x0061,
    0x0062,
    0x0063,
    0x0064,
    0x0065,
    0x0066,
    0x0067,
    0x0068,
    0x0069,
    0x006A,
    0x006B,
    0x006C,
    0x006D,
    0x006E,
    0x006F,
    0x0070,
    0x0071,
    0x0072,
    0x0073,
    0x0074,
    0x0075,
    0x0076,
    0x0077,
    0x0078,
    0x0079,
    0x007A,
    0x007B,
    0x007C,
    0x007D,
    0x007E,
    0x2302,
    // 128 to 175: accented letters, currency, punctuation
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00A2,
    0x00A3,
    0x00A5,
    0x20A7,
    0x0192,
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x2310,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    // 176 to 223: shades, box drawing, blocks
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    // 224 to 255: Greek letters and mathematics, the no-break space last
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};

// ASCII look-alikes of codes 0 to 31 and 128 to 255 (printable ASCII stands for itself).
constexpr std::string_view kLowAscii = " oov***.#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kHighAscii =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?"
    "?!<>"
    "###|+++++||+++++"
    "++++-+++++++++-+"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";

}  // namespace

// A uint8_t cannot leave the 256 entries, so no range check is needed. Control codes come out as
// pictures: 27 gives the arrow U+2190, not an escape.
char32_t GlyphCodePoint(std::uint8_t code) { return kCodePoints[code]; }

std::optional<std::uint8_t> CodeOfGlyph(char32_t code_point) {
  if (code_point == 0x20) return std::uint8_t{32};
  // The blank stands at 0 and at 32; starting at 1 means code 0 is never the answer. U+00E9 is
  // found at 130, while U+20AC is not in the table and gives nullopt.
  const auto* found = std::find(kCodePoints.begin() + 1, kCodePoints.end(), code_point);
  if (found == kCodePoints.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - kCodePoints.begin());
}

// With utf8 set, one character without a code refuses the whole text. That includes a tab or line
// feed, since the table has no control characters, though the same bytes pass unchanged when utf8
// is false. The bytes C3 A9 become the single code 130.
std::optional<std::string> CodesOfTypedText(std::string_view typed, bool utf8) {
  if (!utf8) return std::string(typed);
  const std::optional<std::u32string> points = DecodeUtf8(typed);
  if (!points) return std::nullopt;
  std::string codes;
  for (const char32_t point : *points) {
    const std::optional<std::uint8_t> code = CodeOfGlyph(point);
    if (!code) return std::nullopt;
    codes += static_cast<char>(*code);
  }
  return codes;
}

char AsciiGlyph(std::uint8_t code) {
  if (code < 32) return kLowAscii[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';
  return kHighAscii[code - 128u];
}

Glyphs::Glyphs(bool utf8) {
  for (int code = 0; code < 256; ++code) {
    Entry& entry = entries_[static_cast<std::size_t>(code)];
    const auto byte = static_cast<std::uint8_t>(code);
    if (utf8) {
      std::string bytes;
      AppendUtf8(bytes, GlyphCodePoint(byte));
      // The copy checks no bound: UTF-8 needs at most four bytes for a code point, just what an
      // Entry holds. Code 1, U+263A, takes three: E2 98 BA.
      std::copy(bytes.begin(), bytes.end(), entry.bytes.begin());
      entry.length = bytes.size();
    } else {
      entry.bytes[0] = AsciiGlyph(byte);
      entry.length = 1;
    }
  }
}

}  // namespace voradial
