// The UTF-8 form of a Unicode code point.
#pragma once

#include <string>

namespace voradial {

// Appends the UTF-8 bytes of a code point from 0 to 0x10FFFF: one to four of them.
void AppendUtf8(std::string& out, char32_t point);

}  // namespace voradial
