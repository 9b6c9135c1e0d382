/*
 * Checks the two writers of JSON strings: one for directory text, whose bytes are shown as glyphs,
 * and one for general text, taken as UTF-8. Each test writes into a small collector that joins the
 * output blocks, then compares the text or reads it back with nlohmann::json. A parser that did
 * not write the text thus judges whether it is well formed.
 */
#include "app/json_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/glyphs.hpp"

namespace voradial {
namespace {

using Json = nlohmann::json;

// The text the writers' output gathers.
struct Gathered {
  std::string bytes;
  // The callback holds this, so a Gathered must stay where it was made. bytes is declared first
  // and so exists for as long as out can call back.
  OutputBlocks out{1 << 20, [this](std::string_view block) { bytes += block; }};
  const std::string& Text() {
    // Text still waiting in the blocks would otherwise be missing from the result.
    out.Flush();
    return bytes;
  }
};

GlyphTable Utf8Glyphs(const Glyphs& glyphs) {
  GlyphTable table{};
  for (std::size_t code = 0; code < table.size(); ++code)
    table[code] = glyphs.Of(static_cast<std::uint8_t>(code));
  return table;
}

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

// Every byte of a directory text is the character the screen shows for it, in a JSON
// string that a real parser reads back.
TEST(JsonDirectoryText, EveryByteIsItsGlyph) {
  const Glyphs glyphs(true);
  const GlyphTable table = Utf8Glyphs(glyphs);
  const JsonDirectoryText text(table);
  for (int code = 0; code < 256; ++code) {
    Gathered gathered;
    const char byte = static_cast<char>(code);
    text.Add(gathered.out, std::string_view(&byte, 1));
    const Json parsed = Json::parse(gathered.Text());
    EXPECT_EQ(parsed.get<std::string>(), Utf8Of(GlyphCodePoint(static_cast<std::uint8_t>(code))))
        << code;
  }
  Gathered gathered;
  text.Add(gathered.out,
           "Montr\x82"
           "al \"Q\\C\" \x01\x7f");
  // Bytes 0x01 and 0x7f come out as glyphs, not as escapes; only the quote and the backslash are
  // escaped.
  EXPECT_EQ(gathered.Text(), "\"Montr\u00e9al \\\"Q\\\\C\\\" \u263a\u2302\"");
}

// The same for a byte anywhere in a longer text, where runs of ASCII go eight at a time.
TEST(JsonDirectoryText, EveryByteAnywhereInALongTextIsItsGlyph) {
  const Glyphs glyphs(true);
  const JsonDirectoryText text(Utf8Glyphs(glyphs));
  for (int code = 0; code < 256; ++code) {
    const std::string glyph = Utf8Of(GlyphCodePoint(static_cast<std::uint8_t>(code)));
    // The 19 positions cover two full groups of eight and a tail of three.
    for (std::size_t at = 0; at < 19; ++at) {
      std::string bytes = "Jersey City, NJ 201";
      bytes[at] = static_cast<char>(code);
      Gathered gathered;
      text.Add(gathered.out, bytes);
      const std::string expected = std::string("Jersey City, NJ 201").replace(at, 1, glyph);
      EXPECT_EQ(Json::parse(gathered.Text()).get<std::string>(), expected) << code << " at " << at;
    }
  }
}

struct StringCase {
  const char* name;
  std::string text;
  std::string json;  // what AddJsonString writes
};

void PrintTo(const StringCase& c, std::ostream* out) { *out << c.name; }

class JsonStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonStrings, AreEscapedAndWellFormed) {
  const StringCase& c = GetParam();
  Gathered gathered;
  AddJsonString(gathered.out, c.text);
  EXPECT_EQ(gathered.Text(), c.json);
  EXPECT_NO_THROW(Json::parse(gathered.Text())) << gathered.Text();
}

// Each byte that is not part of well-formed UTF-8 becomes one U+FFFD (EF BF BD): the two bytes
// after the a in CutSequence give two, the three of Surrogate give three.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStrings,
    ::testing::Values(
        StringCase{"Empty", "", "\"\""},
        StringCase{"Plain", "(201) 200-1234", "\"(201) 200-1234\""},
        StringCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        StringCase{"LineEndsAndTab", "a\tb\rc\nd", "\"a\\tb\\rc\\nd\""},
        StringCase{"OtherControls", std::string("\x01\x1f\x00", 3), "\"\\u0001\\u001f\\u0000\""},
        StringCase{"WellFormedUtf8", "caf\xC3\xA9 \xE2\x98\xBA \xF0\x9F\x93\x9E",
                   "\"caf\xC3\xA9 \xE2\x98\xBA \xF0\x9F\x93\x9E\""},
        StringCase{"LoneContinuationByte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        StringCase{"CutSequence", "a\xE2\x98", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"OverlongSlash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"Surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"Latin1Byte",
                   "Montr\xE9"
                   "al",
                   "\"Montr\xEF\xBF\xBD"
                   "al\""}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Any bytes at all make a string that a JSON parser reads.
TEST(JsonStrings, AnyBytesMakeWellFormedJson) {
  // A fixed seed gives the same bytes on each run. The top byte of the state is used because the
  // low bits of such a generator repeat quickly; lengths run from 0 to 39.
  std::uint32_t state = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    for (int i = 0; i < round % 40; ++i) {
      state = state * 1103515245u + 12345u;
      text += static_cast<char>(state >> 24);
    }
    Gathered gathered;
    AddJsonString(gathered.out, text);
    EXPECT_NO_THROW(Json::parse(gathered.Text())) << round;
  }
}

}  // namespace
}  // namespace voradial
