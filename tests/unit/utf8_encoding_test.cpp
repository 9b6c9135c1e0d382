/*
 * Code points at the edges of the one- to four-byte lengths are encoded and decoded back, then
 * malformed byte sequences must decode to no value.
 */
#include "platform/utf8_encoding.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace voradial {
namespace {

struct EncodingCase {
  char32_t point;
  std::string bytes;
};

TEST(Utf8EncodingTest, EachLengthUpToItsLastCodePoint) {
  // For 0x80 the low six bits are 0 and the rest is 2, which gives 0xC0 + 2 and 0x80 + 0: the
  // bytes C2 80.
  const EncodingCase cases[] = {
      {U'\0', std::string(1, '\0')},
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {U'\u00E9', "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {U'\u2302', "\xE2\x8C\x82"},  // the house, the glyph of code 127
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const EncodingCase& c : cases) {
    // The x already there shows that encoding appends and does not overwrite.
    std::string out = "x";
    AppendUtf8(out, c.point);
    EXPECT_EQ(out, "x" + c.bytes) << "U+" << std::hex << static_cast<std::uint32_t>(c.point);
    // And back.
    EXPECT_EQ(DecodeUtf8("x" + c.bytes), std::u32string(U"x") + c.point)
        << "U+" << std::hex << static_cast<std::uint32_t>(c.point);
  }
}

TEST(Utf8DecodingTest, TextThatIsNotUtf8HasNoCodePoints) {
  for (const std::string bytes :
       {"\x80", "a\xC3", "\xC3(", "\xC0\xAF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\xFF", "Gasp\x82"}) {
    // One bad sequence voids the whole text: Gasp before \x82 is not returned in part.
    EXPECT_EQ(DecodeUtf8(bytes), std::nullopt) << ::testing::PrintToString(bytes);
  }
  // Empty text is valid and gives an empty string, not nullopt.
  EXPECT_EQ(DecodeUtf8(""), std::u32string());
}

}  // namespace
}  // namespace voradial
