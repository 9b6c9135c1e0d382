// The bytes that show each of the directory's 256 character codes, as the screen shows
// them: handed to the answers' writers by the program, which makes them for the output
// at hand (UTF-8 for JSON, the locale's for plain text).
#pragma once

#include <array>
#include <string_view>

namespace voradial {

using GlyphTable = std::array<std::string_view, 256>;

}  // namespace voradial
