/*
 * Passes each city on to the sink as it is read, skips lines that hold none, and sends the total
 * last.
 */
#include "app/list_question.hpp"

#include "app/city_lines.hpp"

namespace voradial {

std::uint64_t AskList(Runtime& runtime, AnswerSink& sink) {
  std::uint64_t cities = 0;
  ReadCityLines(runtime, [&](std::string_view, std::uint32_t, const std::optional<CityLine>& city) {
    if (!city) return;
    ++cities;
    sink.CityLine(ListedCityRecord{city->name, city->area_code, city->line});
  });
  sink.CityTotal(cities);
  return cities;
}

}  // namespace voradial
