#include "app/plain_text_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/glyphs.hpp"

namespace voradial {
namespace {

// A number's answer line with a city and an area entry that hold a code at a place,
// written with the glyphs of one kind of terminal.
std::string AnswerLine(const Glyphs& glyphs, std::string_view city, std::string_view entry) {
  GlyphTable table{};
  for (std::size_t code = 0; code < table.size(); ++code) {
    table[code] = glyphs.Of(static_cast<std::uint8_t>(code));
  }
  std::string bytes;
  OutputBlocks out(1 << 16, [&](std::string_view block) { bytes += block; });
  PlainTextWriter writer(out, table);
  NumberRecord record;
  record.input = "201\t200 1234";
  record.valid = true;
  record.answer = SearchRecord{"201", "200", true, city, entry, 3};
  writer.Number(record);
  out.Flush();
  return bytes;
}

// Every byte of a directory text shows as its glyph, wherever it stands in the text.
TEST(PlainTextWriter, ShowsEveryByteByItsGlyph) {
  for (const bool utf8 : {true, false}) {
    const Glyphs glyphs(utf8);
    for (int code = 0; code < 256; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      for (std::size_t at = 0; at < 15; ++at) {
        std::string city = "Jersey City, NJ";
        city[at] = static_cast<char>(code);
        const std::string shown = std::string("Jersey City, NJ").replace(at, 1, glyphs.Of(byte));
        EXPECT_EQ(AnswerLine(glyphs, city, "201 New Jersey"),
                  "201 200 1234\t201\t200\tfound\t" + shown + "\t201 New Jersey\n")
            << code << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace voradial
