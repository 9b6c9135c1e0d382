// Texts as JSON values: the one escaper of every text that goes into JSON Lines. The
// value is always well-formed JSON in UTF-8, whatever the bytes:
//   - the directory's bytes are the characters the screen shows for them (code page 437
//     glyphs as UTF-8), in a string;
//   - every other text (a file name, a line of a call log, a code typed, a reason, a
//     name of the program's own) is a string where its bytes are UTF-8, and otherwise
//     an object {"bytes":"BASE64"} that gives its bytes as they are, in base64 with
//     padding (as ripgrep gives bytes that are not UTF-8).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

class JsonText {
 public:
  // utf8_glyphs: the screen's glyph of every code as UTF-8.
  explicit JsonText(const GlyphTable& utf8_glyphs);

  // Adds the directory's bytes as a JSON string of their glyphs, quotes included.
  void AddDirectoryText(OutputBlocks& out, std::string_view bytes) const {
    out.Add('"');
    if (AllPrintable(bytes, '"', '\\')) {
      out.Add(bytes);
      out.Add('"');
      return;
    }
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

  // Adds any other text: a JSON string ('"' and '\' escaped, control characters as \n,
  // \r, \t or \u00XX) where the bytes are UTF-8, {"bytes":"BASE64"} where they are not.
  // Whether a text other than the directory's stands for itself between the quotes:
  // most (a code, a number, a name of the program's own) are printable ASCII without '"'
  // or '\\'.
  [[gnu::always_inline]] static bool IsPlainText(std::string_view bytes) {
    return AllPrintable(bytes, '"', '\\');
  }
  [[gnu::always_inline]] static void AddText(OutputBlocks& out, std::string_view bytes) {
    if (IsPlainText(bytes)) {
      out.Add('"');
      out.Add(bytes);
      out.Add('"');
      return;
    }
    AddOtherText(out, bytes);
  }

 private:
  // A text that is not all printable ASCII without '"' and '\\'.
  static void AddOtherText(OutputBlocks& out, std::string_view bytes);

  struct Entry {
    std::array<char, 6> bytes{};
    std::size_t length = 0;
  };
  std::array<Entry, 256> entries_{};
};

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past
// U+10FFFF, no sequence cut short).
bool IsUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 sequence at the start of text (not empty), or 0.
std::size_t Utf8SequenceLength(std::string_view text);
// The same for a character that a terminal shows: 0 also for a C1 control (U+0080 to
// U+009F), which some terminals act on.
inline std::size_t ShownUtf8Length(std::string_view text) {
  const std::size_t length = Utf8SequenceLength(text);
  const bool c1 = length == 2 && static_cast<std::uint8_t>(text[0]) == 0xC2 &&
                  static_cast<std::uint8_t>(text[1]) < 0xA0;
  return c1 ? 0 : length;
}

}  // namespace voradial
