// The answers of --numbers, --city and --area as plain text: tab-separated fields for a
// number, a line per city.
#pragma once

#include "app/answer_records.hpp"
#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

class PlainTextWriter final : public RecordWriter {
 public:
  // glyphs: how the directory's bytes are shown (the locale's, as on the screen).
  PlainTextWriter(OutputBlocks& out, const GlyphTable& glyphs) : out_(out), glyphs_(glyphs) {}

  // The input line (tabs turned to blanks), the area code, the exchange, and "found",
  // the city and the area entry; or "not found"; or, with both codes empty, "invalid"
  // and the reason.
  void Number(const NumberRecord& record) override;
  // Nothing: every line of the input has its answer line already.
  void Summary(const NumbersSummary&) override {}
  // "NAME (AREA ENTRY): EX EX ...", and under it, where the search answers some of them
  // with another line, "  answered elsewhere: EX by line N (CITY), ...".
  void City(const CityRecord& record) override;

 private:
  void AddDirectoryText(std::string_view bytes);

  OutputBlocks& out_;
  const GlyphTable& glyphs_;
};

}  // namespace voradial
