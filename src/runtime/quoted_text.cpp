#include "runtime/quoted_text.hpp"

#include <cstddef>
#include <cstdint>

#include "runtime/utf8_character.hpp"

namespace voradial {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendHexEscape(std::string& out, std::uint8_t byte) {
  out += "\\x";
  // The high half comes first and both digits are always written: 0x01 gives \x01 and 0x9B gives
  // \x9b.
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

// The escape of an ASCII control character that has a letter of its own, or 0.
char EscapeLetterOf(std::uint8_t byte) {
  switch (byte) {
    case 0x07:
      return 'a';
    case 0x08:
      return 'b';
    case 0x09:
      return 't';
    case 0x0A:
      return 'n';
    case 0x0B:
      return 'v';
    case 0x0C:
      return 'f';
    case 0x0D:
      return 'r';
    case 0x1B:
      return 'e';
    default:
      return 0;
  }
}

// The length of the printable UTF-8 character that starts at text[at], or 0 when the
// bytes there are no well-formed character or encode a C1 control (U+0080 to U+009F).
std::size_t PrintableUtf8Length(std::string_view text, std::size_t at) {
  const std::size_t length = Utf8CharacterLength(text.substr(at));
  if (length < 2) return 0;  // ASCII is taken elsewhere
  const auto lead = static_cast<std::uint8_t>(text[at]);
  const auto second = static_cast<std::uint8_t>(text[at + 1]);
  if (lead == 0xC2 && second < 0xA0) return 0;  // U+0080 to U+009F: C1 controls
  return length;
}

bool NeedsNoQuotes(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '%':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case '=':
    case '@':
    case '_':
      return true;
    default:
      return false;
  }
}

// Appends the text with every byte that is no printable character escaped; inside quotes
// (quoting), a backslash and a single quote too.
void AppendEscaped(std::string& out, std::string_view text, bool quoting) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte >= 0x80) {
      const std::size_t length = PrintableUtf8Length(text, at);
      if (length == 0) {
        AppendHexEscape(out, byte);
        ++at;
      } else {
        out.append(text.substr(at, length));
        at += length;
      }
      continue;
    }
    ++at;
    if (quoting && (byte == '\\' || byte == '\'')) {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
    } else if (const char letter = EscapeLetterOf(byte)) {
      out += '\\';
      out += letter;
    } else {
      AppendHexEscape(out, byte);
    }
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "'";
  AppendEscaped(out, text, true);
  out += '\'';
  return out;
}

std::string WithControlsEscaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text, false);
  return out;
}

std::string QuotedWhereNeeded(std::string_view text) {
  // An empty text would pass the loop below and leave no trace in a message; quoted, it shows as
  // ''.
  if (text.empty()) return Quoted(text);
  for (const char c : text) {
    if (!NeedsNoQuotes(c)) return Quoted(text);
  }
  return std::string(text);
}

}  // namespace voradial
