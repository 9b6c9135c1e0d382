// The bytes that show each of the directory's 256 character codes, as the screen shows
// them: handed to the answers' writers by the program, which makes them for the output
// at hand (UTF-8 for JSON, the locale's for plain text).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace voradial {

using GlyphTable = std::array<std::string_view, 256>;

// The length of the run of printable ASCII (codes 32 to 126, each its own glyph in every
// table) at the start of bytes, leaving out also the bytes of `also_not` (up to two
// printable characters that an output form has to escape; 0 for none). Eight bytes at a
// time: it runs over every city name and area entry of every answer.
inline std::size_t PrintableAsciiRun(std::string_view bytes, char also_not = 0, char or_not = 0) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const auto has_byte = [](std::uint64_t word, char byte) {
    const std::uint64_t x = word ^ (kOnes * static_cast<std::uint8_t>(byte));
    return ((x - kOnes) & ~x & kHighs) != 0;
  };
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    const bool below = ((word - kOnes * 0x20) & ~word & kHighs) != 0;           // a byte under 32
    const bool above = (((word + kOnes * (127 - 0x7E)) | word) & kHighs) != 0;  // over 126
    if (below || above || (also_not != 0 && has_byte(word, also_not)) ||
        (or_not != 0 && has_byte(word, or_not))) {
      break;
    }
  }
  for (; at < bytes.size(); ++at) {
    const auto code = static_cast<std::uint8_t>(bytes[at]);
    if (code < 0x20 || code > 0x7E || bytes[at] == also_not || bytes[at] == or_not) break;
  }
  return at;
}

}  // namespace voradial
