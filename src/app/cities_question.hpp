// --city TEXT and --area AREA: city lines picked by name or by the area code they are
// filed under, each with the exchanges listed after it, split into those the search
// answers with this city line and those it answers with another line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/answer_sink.hpp"
#include "app/case_blind_find.hpp"
#include "runtime/byte_kernels.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

struct CitySelection {
  enum class By { kName, kAreaCode };
  By by = By::kName;
  // kName: a part of the name, as the directory's bytes, letters compared without regard
  // to case (NameContains); kAreaCode: the key of the area-code line the city is filed
  // under.
  std::string text;
  // kName: whether the text typed holds a character that no code shows, so that no name
  // holds it.
  bool matches_none = false;
};

// The cities whose names hold the codes, or none when there are none (the text typed
// holds a character that no code shows: CodesOfTypedText).
CitySelection CitiesNamed(std::optional<std::string> codes);

// The exchanges listed on a line after a city line: its words (between blanks, tabs,
// commas and line ends) of exactly three digits, in order; visit(exchange) for each.
template <typename Visit>
void ForEachListedExchange(std::string_view line, Visit&& visit) {
  std::size_t at = 0;
  while (at < line.size()) {
    const auto separates = [](char c) {
      return c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r';
    };
    while (at < line.size() && separates(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !separates(line[at])) ++at;
    const std::string_view word = line.substr(start, at - start);
    if (IsThreeDigits(word)) visit(word);
  }
}

// Reads the directory file (voradial.dat) once and writes a record for every city line
// picked, in file order, as soon as the lines that list its exchanges end; gives the
// number of them. Memory grows with the index of the search's answers and the exchanges
// of one city, not with the cities picked. A file that cannot be read fails as the search
// fails (RunTimeFailure), after the records of the cities before the failure. The file
// is opened through `files`.
std::uint64_t AnswerCities(FileOpener& files, const CitySelection& selection, AnswerSink& sink);

}  // namespace voradial
