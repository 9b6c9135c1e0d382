#include "app/plain_text_printer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "gathered_output.hpp"
#include "platform/glyphs.hpp"

namespace voradial {
namespace {

// A number's answer line with a city and an area entry that hold a code at a place,
// written with the glyphs of one kind of terminal.
std::string AnswerLine(const Glyphs& glyphs, std::string_view city, std::string_view entry) {
  const GlyphTable table = testing::GlyphTableOf(glyphs);
  testing::Gathered gathered;
  PlainTextPrinter printer(gathered.out, gathered.out, table);
  NumberRecord record;
  record.input = "201\t200 1234";
  record.valid = true;
  record.answer = PairAnswer{"201", "200", true, city, entry, 3};
  printer.Number(record);
  return gathered.Text();
}

// Every byte of a directory text shows as its glyph, wherever it stands in the text.
TEST(PlainTextPrinter, ShowsEveryByteByItsGlyph) {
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
