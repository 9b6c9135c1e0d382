/*
 * Gives each number one row of tab-separated fields, and each city a line of its exchanges, with a
 * second line when some are answered elsewhere. City names, area entries and a city's exchanges go
 * through the glyph table, while a number's input, codes and reason are added without it. Each row
 * or city is one record, ended after its last line feed.
 */
#include "app/plain_text_writer.hpp"

#include "app/decimal_text.hpp"

namespace voradial {

void PlainTextWriter::AddDirectoryText(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t run = PrintableAsciiRun(bytes);
    out_.Add(bytes.substr(0, run));
    if (run == bytes.size()) return;
    out_.Add(glyphs_[static_cast<std::uint8_t>(bytes[run])]);
    bytes.remove_prefix(run + 1);
  }
}

void PlainTextWriter::Number(const NumberRecord& record) {
  std::string_view input = record.input;
  // A tab inside the input would shift the fields after it, so each becomes one blank: "201", tab,
  // "200" is written "201 200".
  for (std::size_t tab = input.find('\t'); tab != std::string_view::npos; tab = input.find('\t')) {
    out_.Add(input.substr(0, tab));
    out_.Add(' ');
    input.remove_prefix(tab + 1);
  }
  out_.Add(input);
  out_.Add('\t');
  if (!record.valid) {
    // These two tabs close an empty area code and an empty exchange, which keeps "invalid" in the
    // fourth field, where "found" stands in other rows.
    out_.Add("\t\tinvalid\t");
    out_.Add(record.error);
  } else {
    const SearchRecord& answer = record.answer;
    out_.Add(answer.area_code);
    out_.Add('\t');
    out_.Add(answer.exchange);
    if (answer.found) {
      out_.Add("\tfound\t");
      AddDirectoryText(answer.city);
      out_.Add('\t');
      AddDirectoryText(answer.area_entry);
    } else if (!record.unanswered.empty()) {
      out_.Add("\tunanswered\t");
      out_.Add(record.unanswered);
    } else {
      out_.Add("\tnot found");
    }
  }
  out_.Add('\n');
  out_.EndRecord();
}

void PlainTextWriter::City(const CityRecord& record) {
  AddDirectoryText(record.name);
  out_.Add(" (");
  AddDirectoryText(record.area_entry);
  out_.Add("):");
  for (const std::string_view exchange : record.exchanges) {
    out_.Add(' ');
    AddDirectoryText(exchange);
  }
  out_.Add('\n');
  if (!record.answered_elsewhere.empty()) {
    out_.Add("  answered elsewhere:");
    bool first = true;
    for (const ElsewhereRecord& elsewhere : record.answered_elsewhere) {
      out_.Add(first ? " " : ", ");
      first = false;
      AddDirectoryText(elsewhere.exchange);
      if (!elsewhere.found) {
        out_.Add(" not found");
        continue;
      }
      out_.Add(" by line ");
      AddDecimal(out_, elsewhere.line);
      out_.Add(" (");
      AddDirectoryText(elsewhere.city);
      out_.Add(')');
    }
    out_.Add('\n');
  }
  out_.EndRecord();
}

}  // namespace voradial
