#include "app/plain_text_printer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "gathered_output.hpp"
#include "platform/glyphs.hpp"

namespace voradial {
namespace {

// A city's line with a name and an area entry that hold a code at a place, written with
// the glyphs of one kind of terminal.
std::string AnswerLine(const Glyphs& glyphs, std::string_view city, std::string_view entry) {
  const GlyphTable table = testing::GlyphTableOf(glyphs);
  testing::Gathered gathered;
  PlainTextPrinter printer(gathered.out, gathered.out, table);
  const std::string_view exchanges[] = {"200"};
  printer.City(CityRecord{city, "201", entry, 3, exchanges, {}});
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
        EXPECT_EQ(AnswerLine(glyphs, city, "201 New Jersey"), shown + " (201 New Jersey): 200\n")
            << code << " at " << at;
      }
    }
  }
}

}  // namespace
}  // namespace voradial
