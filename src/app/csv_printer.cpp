/*
 * Writes the CSV fields that fail the quick printable-ASCII tests of CsvFields. Both loops copy a
 * run of plain bytes whole, then handle what stopped the run. Quoting is settled before the loop,
 * since the opening quote must go out first.
 */
#include "app/csv_printer.hpp"

#include "app/json_text.hpp"

namespace voradial {

void CsvFields::AddDirectoryGlyphs(OutputBlocks& out, std::string_view bytes) const {
  const bool quoted = Holds(bytes, ',') || Holds(bytes, '"');
  if (quoted) out.Add('"');
  while (!bytes.empty()) {
    const std::size_t run = PrintableAsciiRun(bytes, '"');
    out.Add(bytes.substr(0, run));
    // Leaves before the step below, which would remove one byte more than is left.
    if (run == bytes.size()) break;
    if (bytes[run] == '"') {
      // A quote is doubled: a"b comes out as "a""b".
      out.Add("\"\"");
    } else {
      out.Add(glyphs_[static_cast<std::uint8_t>(bytes[run])]);
    }
    bytes.remove_prefix(run + 1);
  }
  if (quoted) out.Add('"');
}

void CsvFields::AddOtherText(OutputBlocks& out, std::string_view bytes) const {
  const bool quoted = Holds(bytes, ',') || Holds(bytes, '"');
  if (quoted) out.Add('"');
  while (!bytes.empty()) {
    const std::size_t run = PrintableAsciiRun(bytes, '"');
    out.Add(bytes.substr(0, run));
    bytes.remove_prefix(run);
    if (bytes.empty()) break;
    const auto code = static_cast<std::uint8_t>(bytes[0]);
    if (bytes[0] == '"') {
      out.Add("\"\"");
    } else if (bytes[0] == '\t') {
      out.Add('\t');
    } else if (code >= 0x80) {
      // UTF-8 text as it is, but for the C1 controls (U+0080 to U+009F).
      const std::size_t length = ShownUtf8Length(bytes);
      // Length 0 means no sequence to copy: one byte goes by its glyph and the scan resumes at the
      // next.
      if (length != 0) {
        out.Add(bytes.substr(0, length));
        bytes.remove_prefix(length);
        continue;
      }
      out.Add(glyphs_[code]);
    } else {
      out.Add(glyphs_[code]);  // a control byte
    }
    bytes.remove_prefix(1);
  }
  if (quoted) out.Add('"');
}

}  // namespace voradial
