// The answers as a table: one row a record, the same columns on every row (the table's
// of app/answer_columns.hpp), a field that does not apply left empty, and, when asked
// for, a first row naming the columns. The rows are laid out here once; Fields says how
// a field is written in the form at hand (TabSeparatedFields, CsvFields):
//   - static constexpr char kSeparator and std::string_view kRecordEnd;
//   - AddText(out, bytes): a text from outside the directory (a line of a call log, a
//     code read from it, a reason);
//   - AddDirectoryText(out, bytes): the directory's bytes, shown by their glyphs in
//     UTF-8, as the JSON has them;
//   - static bool PutPlainText(char*& at, bytes) and PutPlainDirectoryText(at, bytes,
//     plain): the same written at a cursor (OutputBlocks::Reserve) with room for
//     kMostPerByte bytes a byte of a text from outside, when the form writes them there;
//     else false, and nothing that counts is written. With plain, the bytes are known to
//     be printable ASCII with neither '\\' nor '"' (PairAnswer::plain_names).
// A summary is no row of a table: the tally of --numbers and the total of --list are
// left out, as the rows give them.
#pragma once

#include <string>

#include "app/answer_columns.hpp"
#include "app/answer_sink.hpp"
#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

template <typename Fields>
class TablePrinter final : public AnswerSink {
 public:
  // utf8_glyphs: the screen's glyphs as UTF-8, whatever the locale; header: whether the
  // first row names the columns.
  TablePrinter(OutputBlocks& out, const GlyphTable& utf8_glyphs, bool header = false)
      : out_(out), fields_(utf8_glyphs), header_(header) {}

  // The row of the names of the question's columns (TableOf), when asked for.
  void Begin(Action question) override;
  // input, area_code, exchange, status, city, area_entry, line, reason.
  void Number(const NumberRecord& record) override;
  // Each in turn, by a direct call.
  void Numbers(std::span<const NumberRecord> records) override;
  // area_code, exchange, city, area_entry, line.
  void AnswerRow(const PairAnswer& answer) override;
  // name, area_code, line.
  void CityLine(const ListedCityRecord& record) override;
  // name, area_code, area_entry, line, exchanges, answered_elsewhere,
  // answered_elsewhere_lines, not_found.
  void City(const CityRecord& record) override;

 private:
  [[gnu::always_inline]] void Separator() { out_.Add(Fields::kSeparator); }
  // A number's row at a cursor, when its texts need no escapes (most do not); false, and
  // nothing written, when one does.
  bool PutPlainNumber(const NumberRecord& record);
  // A found answer's city, area entry and line.
  void AddFoundFields(const PairAnswer& answer);
  [[gnu::always_inline]] void EndRow() {
    out_.Add(Fields::kRecordEnd);
    out_.EndRecord();
  }
  // The codes or numbers gathered in list_, separated by blanks, as one field.
  void AddList();
  void AddToList(std::string_view item) {
    if (!list_.empty()) list_ += ' ';
    list_ += item;
  }

  OutputBlocks& out_;
  Fields fields_;
  bool header_;
  std::string list_;  // the field being gathered
};

}  // namespace voradial
