// Texts as JSON strings: a small escaper of the program's own, on the hot path of the
// answers in JSON Lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

// Appends text (UTF-8) as a JSON string, quotes included: the quote, the backslash and
// the control characters escaped, everything else as it is.
void AppendJsonString(std::string& out, std::string_view text);

// Adds text that is already UTF-8 (a typed code, a line of a call log, a reason) as a
// JSON string, quotes included: '"' and '\' escaped, control characters as \n, \r, \t or
// \u00XX, and each byte that is not part of a well-formed UTF-8 sequence as U+FFFD.
void AddJsonString(OutputBlocks& out, std::string_view utf8);

// Directory text as JSON strings: every byte is the character the screen shows for it
// (code page 437 as UTF-8), '"' and '\' escaped. Made once from the glyphs.
class JsonDirectoryText {
 public:
  explicit JsonDirectoryText(const GlyphTable& utf8_glyphs);

  // Adds the bytes as a JSON string, quotes included.
  void Add(OutputBlocks& out, std::string_view bytes) const {
    out.Add('"');
    // Printable ASCII but '"' and '\\' stands for itself: a run of it goes at once.
    while (!bytes.empty()) {
      const std::size_t run = PrintableAsciiRun(bytes, '"', '\\');
      out.Add(bytes.substr(0, run));
      if (run == bytes.size()) break;
      const Entry& entry = entries_[static_cast<std::uint8_t>(bytes[run])];
      out.Add(std::string_view(entry.bytes.data(), entry.length));
      bytes.remove_prefix(run + 1);
    }
    out.Add('"');
  }

 private:
  struct Entry {
    std::array<char, 6> bytes{};
    std::size_t length = 0;
  };
  std::array<Entry, 256> entries_{};
};

}  // namespace voradial
