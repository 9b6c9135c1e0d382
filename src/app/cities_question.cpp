#include "app/cities_question.hpp"

#include <array>
#include <limits>
#include <vector>

#include "app/city_lines.hpp"
#include "directory/directory_index.hpp"
#include "directory/directory_line.hpp"

namespace voradial {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A city line picked, with what the records need once the whole file is read.
struct PickedCity {
  Text name;
  bool has_area = false;
  Text area_code;
  Text area_entry;
  std::uint32_t line = 0;
  // The number of the next area-code or city line, or the largest number for the last
  // one picked: the lines before it list its exchanges.
  std::uint32_t end_line = 0;
  std::vector<std::array<char, 3>> exchanges;
};

}  // namespace

bool NameContains(std::string_view name, std::string_view part) {
  if (part.size() > name.size()) return false;
  if (part.empty()) return true;
  // Each place is first tested on the part's first letter alone, in either case: most
  // places fail there.
  const char first = LowerAscii(part[0]);
  const char first_upper =
      first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
  const std::size_t last_start = name.size() - part.size();
  for (std::size_t start = 0; start <= last_start; ++start) {
    if (name[start] != first && name[start] != first_upper) continue;
    std::size_t i = 1;
    while (i < part.size() && LowerAscii(name[start + i]) == LowerAscii(part[i])) ++i;
    if (i == part.size()) return true;
  }
  return false;
}

std::uint64_t AnswerCities(Runtime& runtime, const CitySelection& selection, RecordWriter& writer) {
  DirectoryIndex::Builder builder;
  std::vector<PickedCity> picked;
  bool listing = false;  // whether the lines taken list exchanges of the last city picked
  ReadCityLines(runtime, [&](std::string_view line, std::uint32_t number,
                             const std::optional<CityLine>& city) {
    builder.TakeLine(line, number);
    const bool heading = city.has_value() || KindOf(line) == LineKind::kAreaCode;
    if (heading && listing) {
      picked.back().end_line = number;
      listing = false;
    }
    if (city) {
      const bool wanted = selection.by == CitySelection::By::kName
                              ? NameContains(city->name, selection.text)
                              : city->area_code && *city->area_code == selection.text;
      if (wanted) {
        PickedCity& added = picked.emplace_back();
        added.name = city->name;
        added.has_area = city->area_code.has_value();
        if (city->area_code) added.area_code = *city->area_code;
        added.area_entry = city->area_entry;
        added.line = city->line;
        listing = true;
      }
    } else if (listing && !heading) {
      ForEachListedExchange(line, [&](std::string_view exchange) {
        picked.back().exchanges.push_back({exchange[0], exchange[1], exchange[2]});
      });
    }
  });
  // The last city picked lists exchanges up to the end: every answer's line is before it.
  if (listing) picked.back().end_line = std::numeric_limits<std::uint32_t>::max();
  const DirectoryIndex index = std::move(builder).Finish();

  std::vector<std::string_view> exchanges;
  std::vector<ElsewhereRecord> elsewhere;
  for (const PickedCity& city : picked) {
    exchanges.clear();
    elsewhere.clear();
    for (const std::array<char, 3>& exchange : city.exchanges) {
      const std::string_view text(exchange.data(), exchange.size());
      exchanges.push_back(text);
      // Most are answered by this city line: their names need not be looked up.
      const std::optional<std::uint32_t> line = index.FindLine(city.area_code, text);
      if (line && *line >= city.line && *line < city.end_line) continue;
      const std::optional<IndexedAnswer> answer = index.Find(city.area_code, text);
      ElsewhereRecord record;
      record.exchange = text;
      if (answer) {
        record.found = true;
        record.city = answer->city;
        record.line = answer->line;
      }
      elsewhere.push_back(record);
    }
    CityRecord record;
    record.name = city.name;
    if (city.has_area) record.area_code = city.area_code;
    record.area_entry = city.area_entry;
    record.line = city.line;
    record.exchanges = exchanges;
    record.answered_elsewhere = elsewhere;
    writer.City(record);
  }
  return picked.size();
}

}  // namespace voradial
