/*
 * Writes field text so that no raw tab or line feed can break a row. Directory bytes become
 * glyphs, and other text keeps its readable parts and has the remaining bytes escaped one at a
 * time.
 */
#include "app/tab_separated_printer.hpp"

#include "app/json_text.hpp"

namespace voradial {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The escape of a byte that is not written as it is: "\\", "\t", "\n", "\r" or "\xHH".
char* PutEscape(char* at, char byte) {
  switch (byte) {
    case '\\':
      return OutputBlocks::Put(at, "\\\\");
    case '\t':
      return OutputBlocks::Put(at, "\\t");
    case '\n':
      return OutputBlocks::Put(at, "\\n");
    case '\r':
      return OutputBlocks::Put(at, "\\r");
    default:
      break;
  }
  const auto code = static_cast<std::uint8_t>(byte);
  // The array has no terminating zero, so its size is the four bytes written: 0x1B gives the
  // digits 1 and B, hence "\x1B".
  const char hex[4] = {'\\', 'x', kHexDigits[code >> 4], kHexDigits[code & 0xF]};
  return OutputBlocks::Put(at, std::string_view(hex, sizeof hex));
}

}  // namespace

void TabSeparatedFields::AddDirectoryGlyphs(OutputBlocks& out, std::string_view bytes) const {
  while (!bytes.empty()) {
    // The run also stops at a backslash, which is doubled below instead of being shown by its
    // glyph.
    const std::size_t run = PrintableAsciiRun(bytes, '\\');
    out.Add(bytes.substr(0, run));
    if (run == bytes.size()) return;
    if (bytes[run] == '\\') {
      out.Add("\\\\");
    } else {
      out.Add(glyphs_[static_cast<std::uint8_t>(bytes[run])]);
    }
    bytes.remove_prefix(run + 1);
  }
}

// Each pass consumes at least one byte and writes at most four for each, which is the room
// kMostPerByte promises.
char* TabSeparatedFields::PutEscaped(char* at, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto code = static_cast<std::uint8_t>(bytes[0]);
    if (code >= 0x20 && code < 0x7F && bytes[0] != '\\') {
      const std::size_t run = PrintableAsciiRun(bytes, '\\');
      at = OutputBlocks::Put(at, bytes.substr(0, run));
      bytes.remove_prefix(run);
      continue;
    }
    if (code >= 0x80) {
      const std::size_t length = ShownUtf8Length(bytes);
      // A length of zero falls through to the escape, which takes this one byte and tries again
      // from the next.
      if (length != 0) {
        at = OutputBlocks::Put(at, bytes.substr(0, length));
        bytes.remove_prefix(length);
        continue;
      }
    }
    at = PutEscape(at, bytes[0]);
    bytes.remove_prefix(1);
  }
  return at;
}

}  // namespace voradial
