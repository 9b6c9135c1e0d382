// The bytes that show each of the directory's 256 character codes, as the screen shows
// them: handed to the answers' writers by the program, which makes them for the output
// at hand (UTF-8 for JSON, the locale's for plain text).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/byte_kernels.hpp"

namespace voradial {

using GlyphTable = std::array<std::string_view, 256>;

// The length of the run of printable ASCII (codes 32 to 126, each its own glyph in every
// table) at the start of bytes, leaving out also the bytes of `also_not` (up to two
// printable characters that an output form has to escape; 0 for none). Eight bytes at a
// time: it runs over every city name and area entry of every answer.
inline std::size_t PrintableAsciiRun(std::string_view bytes, char also_not = 0, char or_not = 0) {
  return PrintableRunLength(bytes, also_not, or_not);
}

}  // namespace voradial
