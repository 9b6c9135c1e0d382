// The answers as a tab-separated table, in the text format that PostgreSQL's COPY reads
// (and sqlite3's .import, DuckDB, cut and awk): fields between tabs, a line feed after
// each row. A field holds no tab, line end or control byte, so the form is lossless and
// nothing in it acts on a terminal: a backslash is written "\\", a tab "\t", a line feed
// "\n", a carriage return "\r", every other control byte (DEL and the C1 controls
// included) and every byte that is not part of UTF-8 text "\xHH" (as "\x1B" for ESC).
// The directory's bytes are their glyphs in UTF-8, as the JSON has them.
#pragma once

#include <string_view>

#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"
#include "app/table_printer.hpp"

namespace voradial {

class TabSeparatedFields {
 public:
  static constexpr char kSeparator = '\t';
  static constexpr std::string_view kRecordEnd = "\n";

  explicit TabSeparatedFields(const GlyphTable& utf8_glyphs) : glyphs_(utf8_glyphs) {}

  // A text from outside the directory, byte for byte, with the escapes above.
  // Whether a text from outside is written as it is.
  [[gnu::always_inline]] static bool IsPlainText(std::string_view bytes) {
    return AllPrintable(bytes, '\\', 0);
  }
  [[gnu::always_inline]] void AddText(OutputBlocks& out, std::string_view bytes) const {
    if (IsPlainText(bytes)) {
      out.Add(bytes);
      return;
    }
    out.Commit(PutEscaped(out.Reserve(kMostPerByte * bytes.size()), bytes));
  }
  // The same at a cursor with room for kMostPerByte bytes a byte of the text: every text
  // is written here, so true.
  static constexpr std::size_t kMostPerByte = 4;
  [[gnu::always_inline]] static bool PutPlainText(char*& at, std::string_view bytes) {
    at = IsPlainText(bytes) ? OutputBlocks::Put(at, bytes) : PutEscaped(at, bytes);
    return true;
  }
  // The directory's bytes, when they are printable ASCII but '\\' (known, or looked at).
  [[gnu::always_inline]] static bool PutPlainDirectoryText(char*& at, std::string_view bytes,
                                                           bool plain) {
    if (!plain && !IsPlainText(bytes)) return false;
    at = OutputBlocks::Put(at, bytes);
    return true;
  }
  // The directory's bytes by their glyphs (a backslash as "\\").
  [[gnu::always_inline]] void AddDirectoryText(OutputBlocks& out, std::string_view bytes) const {
    if (AllPrintable(bytes, '\\', 0)) {
      out.Add(bytes);
      return;
    }
    AddDirectoryGlyphs(out, bytes);
  }

 private:
  // The directory's bytes from the first that is not printable ASCII or is '\'.
  void AddDirectoryGlyphs(OutputBlocks& out, std::string_view bytes) const;
  // The text with the escapes above, at a cursor with room for kMostPerByte bytes a byte.
  static char* PutEscaped(char* at, std::string_view bytes);

  const GlyphTable& glyphs_;
};

using TabSeparatedPrinter = TablePrinter<TabSeparatedFields>;

}  // namespace voradial
