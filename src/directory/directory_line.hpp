// What a line of the exchange directory file holds: its kind, its key and its entry text.
#pragma once

#include <string_view>

#include "runtime/text.hpp"

namespace voradial {

// The kind of a directory line, by its first character.
enum class LineKind { kAreaCode, kCity, kOther };

// "#" an area-code line, "*" a city line, anything else (an empty line too) another line.
inline LineKind KindOf(std::string_view line) {
  if (line.empty()) return LineKind::kOther;
  if (line.front() == '#') return LineKind::kAreaCode;
  if (line.front() == '*') return LineKind::kCity;
  return LineKind::kOther;
}
// Characters 2 to 4 of the line, fewer when the line is shorter: compared with the area
// code. A view into the line.
std::string_view KeyOf(std::string_view line);
// Characters 2 to 80 of the line without trailing blanks: a city name or an area-code
// entry. A view into the line.
std::string_view EntryTextView(std::string_view line);
// The same as a text of its own.
Text EntryTextOf(std::string_view line);

}  // namespace voradial
