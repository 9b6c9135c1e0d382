/*
 * Checks the mapping between the 256 byte codes and what a terminal is sent for them, in a UTF-8
 * and an ASCII form. The tests run over whole ranges of codes for the general rules, then over
 * hand-picked codes for exact values. The last test goes the other way, from typed bytes back to
 * codes, and feeds the UTF-8 output in again to prove that the two directions agree.
 */
#include "platform/glyphs.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace voradial {
namespace {

// Decodes one UTF-8 sequence that must make up the whole text.
char32_t DecodeWhole(std::string_view bytes) {
  // Reads the first byte unchecked, so the text must not be empty; the caller asserts that first.
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // This value lies beyond the last Unicode code point, so a malformed glyph fails the comparison
  // with GlyphCodePoint.
  if (bytes.size() != length) return 0xFFFFFFFF;
  // The mask drops the lead byte's length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  // For E2 98 BA the lead leaves 2, the next byte makes it 0x98, and the last 0x263A.
  char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return 0xFFFFFFFF;
    point = (point << 6) | (next & 0x3F);
  }
  return point;
}

// Covers C0, DEL and C1. C1 needs the decoded point: in UTF-8 its bytes are all 0x80 or above, so
// the byte loop in the first test would miss it.
bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

TEST(GlyphsTest, EveryUtf8GlyphIsOnePrintableCharacter) {
  const Glyphs glyphs(true);
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const std::string_view bytes = glyphs.Of(byte);
    ASSERT_FALSE(bytes.empty()) << code;
    const char32_t point = DecodeWhole(bytes);
    EXPECT_EQ(point, GlyphCodePoint(byte)) << code;
    EXPECT_FALSE(IsControl(point)) << code;
    for (char c : bytes) {
      // No byte of the output is a C0 control or DEL.
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << code;
    }
  }
}

TEST(GlyphsTest, Utf8GlyphsOfTheNonZeroCodesAreAllDifferent) {
  // Code 0 is left out because it shows the same blank as 32; the way back from a blank gives 32.
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    const char32_t point = GlyphCodePoint(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(point).second) << "code " << code << " repeats a glyph";
    EXPECT_EQ(CodeOfGlyph(point), std::optional<std::uint8_t>(static_cast<std::uint8_t>(code)));
  }
  EXPECT_EQ(GlyphCodePoint(0), U' ');
  EXPECT_EQ(CodeOfGlyph(U' '), std::optional<std::uint8_t>(32));
  EXPECT_EQ(CodeOfGlyph(U'\u20AC'), std::nullopt);  // the euro sign has no code
}

struct KnownGlyph {
  std::uint8_t code;
  char32_t point;
  char ascii;
};

TEST(GlyphsTest, KnownGlyphs) {
  const KnownGlyph cases[] = {
      {1, U'\u263A', 'o'},   {3, U'\u2665', 'v'},   {7, U'\u2022', '.'},   {13, U'\u266A', 'd'},
      {27, U'\u2190', '<'},  {31, U'\u25BC', 'v'},  {65, U'A', 'A'},       {127, U'\u2302', '^'},
      {128, U'\u00C7', 'C'}, {155, U'\u00A2', 'c'}, {179, U'\u2502', '|'}, {196, U'\u2500', '-'},
      {201, U'\u2554', '+'}, {219, U'\u2588', '#'}, {224, U'\u03B1', 'a'}, {227, U'\u03C0', 'p'},
      {254, U'\u25A0', '#'}, {255, U'\u00A0', ' '},
  };
  for (const KnownGlyph& known : cases) {
    EXPECT_EQ(GlyphCodePoint(known.code), known.point) << int{known.code};
    EXPECT_EQ(AsciiGlyph(known.code), known.ascii) << int{known.code};
  }
}

TEST(GlyphsTest, AsciiFormIsPrintableAsciiAndKeepsAsciiText) {
  const Glyphs glyphs(false);
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const std::string_view bytes = glyphs.Of(byte);
    // Must stop the test on failure, since the next line reads the first byte.
    ASSERT_EQ(bytes.size(), 1u) << code;
    const auto c = static_cast<unsigned char>(bytes[0]);
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(c, code);
    }
  }
}

TEST(CodesOfTypedText, AreTheCodesItsGlyphsShow) {
  struct Typed {
    std::string typed;
    bool utf8;
    // No value means the text is refused; an empty string is a success with no codes, as the last
    // case shows.
    std::optional<std::string> codes;
  };
  const Typed cases[] = {
      {"Gasp\xc3\xa9", true, "Gasp\x82"},
      {"GASP\xc3\x89", true, "GASP\x90"},
      {"\xe2\x98\xba \xe2\x8c\x82", true, "\x01 \x7f"},  // the glyphs of 1 and 127
      {"\xe2\x82\xac", true, std::nullopt},              // the euro sign: no code
      {"a\xc3", true, std::nullopt},                     // not UTF-8
      {"Gasp\x82", true, std::nullopt},
      {"Gasp\x82", false, "Gasp\x82"},  // elsewhere each byte is its own code
      {"\xe2\x82\xac", false, "\xe2\x82\xac"},
      {"", true, ""},
  };
  for (const Typed& c : cases) {
    EXPECT_EQ(CodesOfTypedText(c.typed, c.utf8), c.codes) << c.typed;
  }
  // Every code's glyph, as sent to a UTF-8 terminal, is typed back as the code (but the
  // blank that code 0 shows as).
  const Glyphs glyphs(true);
  // Any two codes sharing a glyph would break this round trip, so it relies on the glyphs of 1 to
  // 255 being different.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(CodesOfTypedText(glyphs.Of(static_cast<std::uint8_t>(code)), true),
              std::string(1, static_cast<char>(code)))
        << code;
  }
}

}  // namespace
}  // namespace voradial
