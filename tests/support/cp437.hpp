// The glyphs of code page 437 as Unicode code points, for reading the screen back.
#pragma once

#include <cstdint>

namespace voradial::harness {

// Returned for a code point that no code-page-437 glyph stands for.
inline constexpr int kNoCp437Code = -1;

// The Unicode code point of the glyph of a code from 0 to 255 (code 0 shows as a blank).
char32_t Cp437Glyph(std::uint8_t code);
// The code whose glyph is the code point (a blank gives 32), or kNoCp437Code.
int Cp437Code(char32_t code_point);

}  // namespace voradial::harness
