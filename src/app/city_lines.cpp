#include "app/city_lines.hpp"

#include "app/call_places.hpp"
#include "directory/directory_line.hpp"

namespace voradial {

namespace {
const Text kDirectoryFile = "voradial.dat";
}  // namespace

std::optional<CityLine> CityFiling::TakeLine(std::string_view line, std::uint32_t number) {
  switch (KindOf(line)) {
    case LineKind::kAreaCode:
      area_met_ = true;
      area_code_.assign(KeyOf(line));
      area_entry_.assign(EntryTextView(line));
      return std::nullopt;
    case LineKind::kCity: {
      CityLine city;
      city.name = EntryTextView(line);
      if (area_met_) city.area_code = area_code_;
      city.area_entry = area_entry_;
      city.line = number;
      return city;
    }
    default:
      return std::nullopt;
  }
}

void OpenDirectoryForCityLines(Runtime& runtime) {
  runtime.OpenInput(1, kDirectoryFile, place::kCityLinesOpen);
}
bool AtEndOfCityLines(Runtime& runtime) { return runtime.AtEndOfFile(1, place::kCityLinesAtEnd); }
std::string_view ReadCityLine(Runtime& runtime) {
  return runtime.ReadLine(1, place::kCityLinesRead);
}
std::uint32_t CityLineNumber(Runtime& runtime) {
  return runtime.LineNumber(1, place::kCityLinesNumber);
}
void CloseCityLines(Runtime& runtime) { runtime.CloseAll(place::kCityLinesClose); }

}  // namespace voradial
