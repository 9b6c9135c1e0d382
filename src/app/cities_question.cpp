#include "app/cities_question.hpp"

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "app/city_lines.hpp"
#include "directory/directory_index.hpp"
#include "directory/directory_line.hpp"
#include "runtime/silent_console.hpp"

namespace voradial {

namespace {

// A city line picked, kept while the lines that list its exchanges are read.
struct PickedCity {
  Text name;
  bool has_area = false;
  Text area_code;
  Text area_entry;
  std::uint32_t line = 0;
  std::vector<std::array<char, 3>> exchanges;
};

// Writes the record of the city picked, whose listing ends before the line `end_line`.
// Every exchange it lists is answered by then: the matching of its area code runs
// through its listing, so the line that lists it, or one before, answers it.
class CityAnswers {
 public:
  CityAnswers(const DirectoryIndex::Builder& builder, AnswerSink& sink)
      : builder_(builder), sink_(sink) {}

  void Write(const PickedCity& city, std::uint32_t end_line) {
    exchanges_.clear();
    elsewhere_.clear();
    for (const std::array<char, 3>& exchange : city.exchanges) {
      const std::string_view text(exchange.data(), exchange.size());
      exchanges_.push_back(text);
      // A city before any area-code line has no area code for the search to be asked.
      const PairAnswer answer =
          city.has_area ? builder_.FindSoFar(city.area_code, text) : NotFound({}, text);
      // Most are answered by this city line.
      if (answer.found && answer.line >= city.line && answer.line < end_line) continue;
      elsewhere_.push_back(answer);
    }
    CityRecord record;
    record.name = city.name;
    if (city.has_area) record.area_code = city.area_code;
    record.area_entry = city.area_entry;
    record.line = city.line;
    record.exchanges = exchanges_;
    record.answered_elsewhere = elsewhere_;
    sink_.City(record);
  }

 private:
  const DirectoryIndex::Builder& builder_;
  AnswerSink& sink_;
  std::vector<std::string_view> exchanges_;
  std::vector<PairAnswer> elsewhere_;
};

// The area codes whose answers the cities picked need, as far as they can be told
// before the file is read: that of --area; all of them for --city.
AreaCodeSet AreaCodesNeeded(const CitySelection& selection) {
  AreaCodeSet codes;
  if (selection.by != CitySelection::By::kAreaCode) return codes.set();
  const int code = AreaCodeNumberOf(selection.text);
  if (code >= 0) codes.set(static_cast<std::size_t>(code));
  return codes;
}

}  // namespace

CitySelection CitiesNamed(std::optional<std::string> codes) {
  CitySelection selection;
  selection.by = CitySelection::By::kName;
  selection.matches_none = !codes;
  if (codes) selection.text = std::move(*codes);
  return selection;
}

std::uint64_t AnswerCities(FileOpener& files, const CitySelection& selection, AnswerSink& sink) {
  SilentConsole console;
  Runtime runtime(console, files);
  // One pass: the lines go to the index of the search's answers as they are read, and
  // each city picked is written as soon as its listing ends (a second thread that built
  // the index was slower on one core, and would hold every city picked to the end).
  DirectoryIndex::Builder builder(AreaCodesNeeded(selection));
  builder.KeepAnswersAtHand();
  CityAnswers answers(builder, sink);
  PickedCity picked;
  std::uint64_t count = 0;
  bool listing = false;  // whether the lines read list exchanges of the city picked
  ReadCityLines(runtime, [&](std::string_view line, std::uint32_t number,
                             const std::optional<CityLine>& city) {
    builder.TakeLine(line, number);
    const bool heading = city.has_value() || KindOf(line) == LineKind::kAreaCode;
    if (heading && listing) {
      answers.Write(picked, number);
      listing = false;
    }
    if (city) {
      const bool wanted = selection.by == CitySelection::By::kName
                              ? !selection.matches_none && NameContains(city->name, selection.text)
                              : city->area_code && *city->area_code == selection.text;
      if (wanted) {
        picked.name = city->name;
        picked.has_area = city->area_code.has_value();
        picked.area_code = city->area_code.value_or(std::string_view());
        picked.area_entry = city->area_entry;
        picked.line = city->line;
        picked.exchanges.clear();
        listing = true;
        ++count;
      }
    } else if (listing && !heading) {
      ForEachListedExchange(line, [&](std::string_view exchange) {
        picked.exchanges.push_back({exchange[0], exchange[1], exchange[2]});
      });
    }
  });
  // The last city picked lists exchanges up to the end: every answer's line is before it.
  if (listing) answers.Write(picked, std::numeric_limits<std::uint32_t>::max());
  return count;
}

}  // namespace voradial
