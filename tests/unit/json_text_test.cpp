// The one escaper of JSON texts: the directory's bytes as their glyphs, other texts as
// strings where they are UTF-8 and as base64 bytes where not; each value read back by a
// real parser. (Every input at all is the fuzz target json_text_fuzz's.)
#include "app/json_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "gathered_output.hpp"
#include "platform/glyphs.hpp"

namespace voradial {
namespace {

using Json = nlohmann::json;

// Covers code points below 0x10000, which take at most three bytes. U+00E9 gives 0xC0 | 3 and 0x80
// | 0x29, that is C3 A9.
std::string Utf8Of(char32_t point) {
  std::string text;
  if (point < 0x80) {
    text += static_cast<char>(point);
  } else if (point < 0x800) {
    text += static_cast<char>(0xC0 | (point >> 6));
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (point >> 12));
    text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  }
  return text;
}

class JsonDirectoryText : public ::testing::Test {
 protected:
  std::string Written(std::string_view bytes) {
    testing::Gathered gathered;
    text_.AddDirectoryText(gathered.out, bytes);
    return gathered.Text();
  }
  Glyphs glyphs_{true};
  GlyphTable table_ = testing::GlyphTableOf(glyphs_);
  JsonText text_{table_};
};

// Every byte of a directory text is the character the screen shows for it, in a JSON
// string that a real parser reads back.
TEST_F(JsonDirectoryText, EveryByteIsItsGlyph) {
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    const Json parsed = Json::parse(Written(std::string_view(&byte, 1)));
    EXPECT_EQ(parsed.get<std::string>(), Utf8Of(GlyphCodePoint(static_cast<std::uint8_t>(code))))
        << code;
  }
  EXPECT_EQ(Written("Montr\x82"
                    "al \"Q\\C\" \x01\x7f"),
            "\"Montr\u00e9al \\\"Q\\\\C\\\" \u263a\u2302\"");
}

// Runs of ASCII go eight bytes at a time: a byte that ends the run at each edge of a
// word (the first, the last of one, the first of the next, the last of the text), for
// the bytes at the edges of what is its own glyph.
TEST_F(JsonDirectoryText, ABreakAtEveryEdgeOfAWordIsItsGlyph) {
  const std::string plain = "Jersey City, NJ 201";  // 19 bytes: two words and three more
  for (const int code : {0x00, 0x1F, 0x22, 0x5C, 0x7E, 0x7F, 0x80, 0xFF}) {  // with '"' and '\\'
    const std::string glyph = Utf8Of(GlyphCodePoint(static_cast<std::uint8_t>(code)));
    for (const std::size_t at : {0u, 7u, 8u, 15u, 16u, 18u}) {
      std::string bytes = plain;
      bytes[at] = static_cast<char>(code);
      const std::string expected = std::string(plain).replace(at, 1, glyph);
      EXPECT_EQ(Json::parse(Written(bytes)).get<std::string>(), expected) << code << " at " << at;
    }
  }
}

struct StringCase {
  const char* name;
  std::string text;
  std::string json;  // what JsonText::AddText writes
};

void PrintTo(const StringCase& c, std::ostream* out) { *out << c.name; }

class JsonTexts : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonTexts, AreEscapedOrGivenAsBytesAndWellFormed) {
  const StringCase& c = GetParam();
  testing::Gathered gathered;
  JsonText::AddText(gathered.out, c.text);
  EXPECT_EQ(gathered.Text(), c.json);
  EXPECT_NO_THROW(Json::parse(gathered.Text())) << gathered.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTexts,
    ::testing::Values(StringCase{"Empty", "", "\"\""},
                      StringCase{"Plain", "(201) 200-1234", "\"(201) 200-1234\""},
                      StringCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      StringCase{"LineEndsAndTab", "a\tb\rc\nd", "\"a\\tb\\rc\\nd\""},
                      StringCase{"OtherControls", std::string("\x01\x1f\x00\x7f", 4),
                                 "\"\\u0001\\u001f\\u0000\x7f\""},
                      StringCase{"WellFormedUtf8", "caf\xC3\xA9 \xE2\x98\xBA \xF0\x9F\x93\x9E",
                                 "\"caf\xC3\xA9 \xE2\x98\xBA \xF0\x9F\x93\x9E\""},
                      StringCase{"LoneContinuationByte", "a\x80z", "{\"bytes\":\"YYB6\"}"},
                      StringCase{"CutSequence", "a\xE2\x98", "{\"bytes\":\"YeKY\"}"},
                      StringCase{"OverlongSlash", "\xC0\xAF", "{\"bytes\":\"wK8=\"}"},
                      StringCase{"Surrogate", "\xED\xA0\x80", "{\"bytes\":\"7aCA\"}"},
                      StringCase{"Latin1Byte",
                                 "Montr\xE9"
                                 "al",
                                 "{\"bytes\":\"TW9udHLpYWw=\"}"},
                      StringCase{"FileNameWithAByteOfNoCharacter", "bad\xFFname.dat",
                                 "{\"bytes\":\"YmFk/25hbWUuZGF0\"}"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace voradial
