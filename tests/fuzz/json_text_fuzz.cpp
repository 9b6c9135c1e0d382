// The JSON escaper over any bytes at all, held to models of its own: a text comes back
// whole from the value written (a string where a model of UTF-8 says the bytes are
// UTF-8, decoded by a model of JSON's escapes; {"bytes":…} otherwise, decoded by a
// model of base64), and a directory text is the glyph of each byte, one after another.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/json_text.hpp"
#include "fuzz_check.hpp"
#include "gathered_output.hpp"
#include "platform/glyphs.hpp"

namespace voradial {
namespace {

// Whether the bytes are UTF-8, decoded code point by code point.
bool ModelIsUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    std::size_t length = lead < 0x80         ? 1
                         : (lead >> 5) == 6  ? 2
                         : (lead >> 4) == 14 ? 3
                         : (lead >> 3) == 30 ? 4
                                             : 0;
    if (length == 0 || at + length > bytes.size()) return false;
    std::uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<std::uint8_t>(bytes[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3Fu);
    }
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

// The bytes of a JSON string as the escaper writes it (quotes included), or nullopt.
std::optional<std::string> ModelJsonString(std::string_view json) {
  if (json.size() < 2 || json.front() != '"' || json.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t at = 1; at + 1 < json.size(); ++at) {
    const char c = json[at];
    if (static_cast<std::uint8_t>(c) < 0x20 || c == '"') return std::nullopt;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++at + 1 >= json.size()) return std::nullopt;
    switch (json[at]) {
      case '"':
        text += '"';
        break;
      case '\\':
        text += '\\';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case 'u': {
        if (at + 5 >= json.size() || json.substr(at + 1, 2) != "00") return std::nullopt;
        const std::string hex(json.substr(at + 3, 2));
        text += static_cast<char>(std::stoi(hex, nullptr, 16));
        at += 4;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return text;
}

std::optional<std::string> ModelBase64(std::string_view text) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); at += 4) {
    std::uint32_t group = 0;
    int padding = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const char c = text[at + i];
      if (c == '=' && at + 4 == text.size() && i >= 2) {
        ++padding;
        group <<= 6;
        continue;
      }
      if (padding > 0) return std::nullopt;
      const std::size_t digit = kDigits.find(c);
      if (digit == std::string_view::npos) return std::nullopt;
      group = group << 6 | static_cast<std::uint32_t>(digit);
    }
    bytes += static_cast<char>(group >> 16);
    if (padding < 2) bytes += static_cast<char>(group >> 8);
    if (padding < 1) bytes += static_cast<char>(group);
  }
  return bytes;
}

// What the escaper writes, gathered in small blocks.
struct Written {
  testing::StringDestination destination;
  OutputBlocks out{destination, 512};
  const std::string& Text() {
    out.Flush();
    return destination.bytes;
  }
};

const Glyphs kUtf8Glyphs(true);
const GlyphTable kTable = testing::GlyphTableOf(kUtf8Glyphs);
const JsonText kText(kTable);

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  Written text;
  JsonText::AddText(text.out, bytes);
  const std::string& written = text.Text();
  Check(ModelIsUtf8(written));
  constexpr std::string_view kBytesStart = "{\"bytes\":\"";
  if (ModelIsUtf8(bytes)) {
    Check(ModelJsonString(written) == std::string(bytes));
  } else {
    Check(written.starts_with(kBytesStart) && written.ends_with("\"}"));
    const std::string_view base64 = std::string_view(written).substr(
        kBytesStart.size(), written.size() - kBytesStart.size() - 2);
    Check(ModelBase64(base64) == std::string(bytes));
  }

  Written directory;
  kText.AddDirectoryText(directory.out, bytes);
  std::string glyphs;
  for (const char byte : bytes) glyphs += kUtf8Glyphs.Of(static_cast<std::uint8_t>(byte));
  Check(ModelIsUtf8(directory.Text()));
  Check(ModelJsonString(directory.Text()) == glyphs);
  return 0;
}
