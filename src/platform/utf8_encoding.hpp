// The UTF-8 form of a Unicode code point, and the code points of UTF-8 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace voradial {

// Appends the UTF-8 bytes of a code point from 0 to 0x10FFFF: one to four of them.
void AppendUtf8(std::string& out, char32_t point);

// The code points of UTF-8 text, or nullopt when it is not well-formed UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, a point above 0x10FFFF).
std::optional<std::u32string> DecodeUtf8(std::string_view text);

}  // namespace voradial
