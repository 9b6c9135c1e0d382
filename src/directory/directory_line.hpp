// What a line of the exchange directory file holds: its kind, its key and its entry text.
#pragma once

#include <string_view>

#include "runtime/text.hpp"

namespace voradial {

// The kind of a directory line, by its first character.
enum class LineKind { kAreaCode, kCity, kOther };

// "#" an area-code line, "*" a city line, anything else (an empty line too) another line.
LineKind KindOf(const Text& line);
// Characters 2 to 4 of the line, fewer when the line is shorter: compared with the area
// code. A view into the line, valid while the line is unchanged.
std::string_view KeyOf(const Text& line);
// Characters 2 to 80 of the line without trailing blanks: a city name or an area-code entry.
Text EntryTextOf(const Text& line);
// The same as a view into the line, valid while the line is unchanged.
std::string_view EntryTextView(const Text& line);

}  // namespace voradial
