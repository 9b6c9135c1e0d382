// The answers as CSV by RFC 4180: fields between commas, a field in double quotes where
// it holds a comma or a double quote (each doubled inside), UTF-8 throughout, and a line
// feed after each row (the RFC has a carriage return before it; every reader of CSV
// takes a lone line feed, and so do cut, awk and sort, which would keep the carriage
// return in the last field). The directory's bytes are their glyphs in UTF-8, as the
// JSON has them, so no line end or control byte is among them; a text from outside (a
// line of a call log) is written as it is where it is UTF-8 text, and each of its control
// bytes but a tab, and each byte that is not UTF-8, by the glyph the screen shows for it
// (ESC as "←"), so that nothing in the file acts on a terminal. A field that does
// not apply is empty.
#pragma once

#include <cstring>
#include <string_view>

#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"
#include "app/table_printer.hpp"

namespace voradial {

class CsvFields {
 public:
  static constexpr char kSeparator = ',';
  static constexpr std::string_view kRecordEnd = "\n";

  explicit CsvFields(const GlyphTable& utf8_glyphs) : glyphs_(utf8_glyphs) {}

  // Whether a text from outside is written as it is.
  [[gnu::always_inline]] static bool IsPlainText(std::string_view bytes) {
    return AllPrintable(bytes, ',', '"');
  }
  [[gnu::always_inline]] void AddText(OutputBlocks& out, std::string_view bytes) const {
    if (IsPlainText(bytes)) {
      out.Add(bytes);
      return;
    }
    AddOtherText(out, bytes);
  }
  // The room a text needs at a cursor, a byte at most kMostPerByte bytes.
  static constexpr std::size_t kMostPerByte = 1;
  [[gnu::always_inline]] static bool PutPlainText(char*& at, std::string_view bytes) {
    if (!IsPlainText(bytes)) return false;
    at = OutputBlocks::Put(at, bytes);
    return true;
  }
  // Printable ASCII but '"', in quotes when it holds a comma.
  [[gnu::always_inline]] static bool PutPlainDirectoryText(char*& at, std::string_view bytes,
                                                           bool plain) {
    if (IsPlainText(bytes)) {
      at = OutputBlocks::Put(at, bytes);
      return true;
    }
    if (!plain && !AllPrintable(bytes, '"', 0)) return false;
    at = OutputBlocks::PutByte(OutputBlocks::Put(OutputBlocks::PutByte(at, '"'), bytes), '"');
    return true;
  }
  [[gnu::always_inline]] void AddDirectoryText(OutputBlocks& out, std::string_view bytes) const {
    if (AllPrintable(bytes, ',', '"')) {
      out.Add(bytes);
    } else if (AllPrintable(bytes, '"', 0)) {
      // A comma: the field in quotes.
      out.Add('"');
      out.Add(bytes);
      out.Add('"');
    } else {
      AddDirectoryGlyphs(out, bytes);
    }
  }

 private:
  static bool Holds(std::string_view bytes, char byte) {
    return !bytes.empty() && std::memchr(bytes.data(), byte, bytes.size()) != nullptr;
  }
  // A text from outside that is not all printable ASCII without commas and quotes.
  void AddOtherText(OutputBlocks& out, std::string_view bytes) const;
  // The directory's bytes that are not all printable ASCII but '"'.
  void AddDirectoryGlyphs(OutputBlocks& out, std::string_view bytes) const;

  const GlyphTable& glyphs_;
};

using CsvPrinter = TablePrinter<CsvFields>;

}  // namespace voradial
