/*
 * Escapes texts for JSON in two ways. For directory bytes the constructor works out the output of
 * all 256 codes once, so that writing them is a table lookup. For other texts AddOtherText checks
 * the whole text with IsUtf8 first, then writes either an escaped string or a base64 object. Both
 * ways take their escapes from EscapeOf.
 */
#include "app/json_text.hpp"

#include "runtime/utf8_character.hpp"

namespace voradial {

namespace {

constexpr std::string_view kHex = "0123456789abcdef";
constexpr std::string_view kBase64 =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The escape of an ASCII character in a JSON string, or empty when it stands for itself.
std::string_view EscapeOf(char c, std::array<char, 6>& room) {
  // The result may point into room, so it holds only until room is reused or goes away.
  switch (c) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  const auto code = static_cast<std::uint8_t>(c);
  if (code >= 0x20) return {};
  room = {'\\', 'u', '0', '0', kHex[code >> 4], kHex[code & 0xF]};
  return {room.data(), room.size()};
}

// Three bytes make 24 bits, written as four digits of 6 bits each. One or two bytes left over are
// padded with =: the single byte 0x4D gives the digits 19 and 16, so TQ==.
void AddBase64(OutputBlocks& out, std::string_view bytes) {
  std::size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3) {
    const std::uint32_t group =
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])) << 16 |
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8 |
        static_cast<std::uint8_t>(bytes[at + 2]);
    const char quad[4] = {kBase64[group >> 18], kBase64[(group >> 12) & 63],
                          kBase64[(group >> 6) & 63], kBase64[group & 63]};
    out.Add(std::string_view(quad, 4));
  }
  const std::size_t left = bytes.size() - at;
  if (left == 0) return;
  std::uint32_t group = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at])) << 16;
  if (left == 2) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
  const char quad[4] = {kBase64[group >> 18], kBase64[(group >> 12) & 63],
                        left == 2 ? kBase64[(group >> 6) & 63] : '=', '='};
  out.Add(std::string_view(quad, 4));
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) { return Utf8CharacterLength(text); }

bool IsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes.substr(at));
    // A length of 0 marks a malformed sequence; going on with it would never advance. Empty input
    // skips the loop and counts as UTF-8.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

void JsonText::AddOtherText(OutputBlocks& out, std::string_view bytes) {
  if (!IsUtf8(bytes)) {
    out.Add("{\"bytes\":\"");
    AddBase64(out, bytes);
    out.Add("\"}");
    return;
  }
  out.Add('"');
  std::array<char, 6> room{};
  // Start of the bytes not yet written. Runs that need no escape go out in one piece, just before
  // the next escape or after the loop.
  std::size_t plain_start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const std::string_view escape = EscapeOf(bytes[at], room);
    if (escape.empty()) continue;
    out.Add(bytes.substr(plain_start, at - plain_start));
    out.Add(escape);
    plain_start = at + 1;
  }
  out.Add(bytes.substr(plain_start));
  out.Add('"');
}

JsonText::JsonText(const GlyphTable& utf8_glyphs) {
  for (std::size_t code = 0; code < entries_.size(); ++code) {
    Entry& entry = entries_[code];
    const std::string_view glyph = utf8_glyphs[code];
    std::array<char, 6> room{};
    const std::string_view escape =
        glyph.size() == 1 ? EscapeOf(glyph[0], room) : std::string_view();
    const std::string_view bytes = escape.empty() ? glyph : escape;
    for (const char byte : bytes.substr(0, entry.bytes.size())) entry.bytes[entry.length++] = byte;
  }
}

}  // namespace voradial
