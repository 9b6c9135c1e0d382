// The city lines of the directory with where they are filed: the area code and area
// entry of the last area-code line before each, and its line number as a text editor
// counts lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "directory/directory_line.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

// One city line as a pass meets it; the views are valid during the call only.
struct CityLine {
  std::string_view name;                      // its entry text
  std::optional<std::string_view> area_code;  // none before any area-code line
  std::string_view area_entry;                // empty before any area-code line
  std::uint32_t line = 0;
};

// Follows the directory's lines, one at a time, from the first line on.
class CityFiling {
 public:
  // Takes the next line and its number: the city line it is, if it is one. Inline, so
  // that the record is built where it is used: it is taken once for every line.
  std::optional<CityLine> TakeLine(std::string_view line, std::uint32_t number) {
    switch (KindOf(line)) {
      case LineKind::kAreaCode:
        TakeAreaCodeLine(line);
        return std::nullopt;
      case LineKind::kCity: {
        CityLine city;
        city.name = EntryTextView(line);
        if (area_met_) city.area_code = std::string_view(area_code_);
        city.area_entry = area_entry_;
        city.line = number;
        return city;
      }
      default:
        return std::nullopt;
    }
  }

 private:
  // An area-code line: the city lines after it are filed under it.
  void TakeAreaCodeLine(std::string_view line);

  bool area_met_ = false;
  Text area_code_;
  Text area_entry_;
};

// The channel steps of ReadCityLines, each at its own place in the error report.
void OpenDirectoryForCityLines(Runtime& runtime);
bool AtEndOfCityLines(Runtime& runtime);
std::string_view ReadCityLine(Runtime& runtime);
std::uint32_t CityLineNumber(Runtime& runtime);
void CloseCityLines(Runtime& runtime);

// Reads the directory file (voradial.dat) from its first line to its end on channel 1
// and gives every line to take_line(line, number, city): its number as a text editor
// counts lines, and the city line it is, if any. Closes every channel afterwards. A file
// that cannot be read fails as the search fails (RunTimeFailure).
template <typename TakeLine>
void ReadCityLines(Runtime& runtime, TakeLine&& take_line) {
  CityFiling filing;
  OpenDirectoryForCityLines(runtime);
  while (!AtEndOfCityLines(runtime)) {
    const std::string_view line = ReadCityLine(runtime);
    const std::uint32_t number = CityLineNumber(runtime);
    take_line(line, number, filing.TakeLine(line, number));
  }
  CloseCityLines(runtime);
}

}  // namespace voradial
