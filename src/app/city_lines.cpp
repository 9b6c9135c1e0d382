/*
 * Holds the area-code line under which the following city lines are filed, and wraps the steps on
 * channel 1 that ReadCityLines runs in order, from opening to closing.
 */
#include "app/city_lines.hpp"

#include "app/call_places.hpp"
#include "app/directory_file_name.hpp"

namespace voradial {

void CityFiling::TakeAreaCodeLine(std::string_view line) {
  // Stays set for the rest of the pass, so TakeLine can tell an empty area code from none yet.
  area_met_ = true;
  area_code_.assign(KeyOf(line));
  area_entry_.assign(EntryTextView(line));
}

void OpenDirectoryForCityLines(Runtime& runtime) {
  runtime.OpenInput(1, kDirectoryFileName, place::kCityLinesOpen);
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
