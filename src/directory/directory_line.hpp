// What a line of the exchange directory file holds: its kind (character 1), its key
// (characters 2 to 4) and its entry text (characters 2 to 80 without trailing blanks).
// These views are the only place where a directory line is cut into its parts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "runtime/line_ends.hpp"

namespace voradial {

// The positions of a directory line's parts, counted from 1.
inline constexpr std::size_t kKindPosition = 1;
inline constexpr std::size_t kKeyStart = 2;
inline constexpr std::size_t kKeyLength = 3;
inline constexpr std::size_t kEntryStart = 2;
inline constexpr std::size_t kEntryEnd = 80;
inline constexpr std::size_t kEntryLength = kEntryEnd - kEntryStart + 1;

// The first characters of the kinds of line.
inline constexpr char kAreaCodeMark = '#';
inline constexpr char kCityMark = '*';

// The kind of a directory line, by its first character.
enum class LineKind { kAreaCode, kCity, kOther };

// "#" an area-code line, "*" a city line, anything else (an empty line too) another line.
inline LineKind KindOf(std::string_view line) {
  if (line.empty()) return LineKind::kOther;
  if (line[kKindPosition - 1] == kAreaCodeMark) return LineKind::kAreaCode;
  if (line[kKindPosition - 1] == kCityMark) return LineKind::kCity;
  return LineKind::kOther;
}

// Characters 2 to 4 of the line, fewer when the line is shorter: compared with the area
// code. A view into the line.
inline std::string_view KeyOf(std::string_view line) {
  if (line.size() < kKeyStart) return {};
  return {line.data() + kKeyStart - 1, std::min(line.size() - (kKeyStart - 1), kKeyLength)};
}

// Characters 2 to 80 of the line without trailing blanks: a city name or an area-code
// entry. A view into the line.
inline std::string_view EntryTextView(std::string_view line) {
  if (line.size() < kEntryStart) return {};
  const char* const entry = line.data() + kEntryStart - 1;
  std::size_t length = std::min(line.size() - (kEntryStart - 1), kEntryLength);
  while (length > 0 && entry[length - 1] == ' ') --length;
  return {entry, length};
}

}  // namespace voradial
