/*
 * Runs one search or one listing over the directory and hands the result to a callback, as display
 * lines or as records. The two searches and ListOnce each start from a fresh LookupState, which
 * the pass fills and the answer is then read from. ListRecordsOnce needs no state and reads the
 * city lines directly.
 */
#include "app/one_shot_lookup.hpp"

#include "app/call_places.hpp"
#include "app/cities_listing.hpp"
#include "app/city_lines.hpp"
#include "app/lookup_state.hpp"
#include "runtime/number_text.hpp"

namespace voradial {

SearchAnswer SearchOnce(Runtime& runtime, const Text& area_code, const Text& exchange,
                        const AnswerLine& answer) {
  LookupState state;
  state.area_code = area_code;
  state.exchange = exchange;
  const SearchAnswer found = SearchDirectory(runtime, state, [] {}).answer;
  // Closing comes before the first answer line, so if it throws, no part of an answer has been
  // given.
  runtime.CloseAll(place::kOnceSearchClose);
  if (found == SearchAnswer::kNotFound) {
    answer(kExchangeNotFound);
    answer(kNotSupported);
    return found;
  }
  answer(kExchangeFound);
  answer(Text(kCityLabel) + state.city_name);
  answer(Text(kAreaCodeLabel) + state.area_entry);
  answer(kReachable);
  return found;
}

void ListOnce(Runtime& runtime, const AnswerLine& answer) {
  LookupState state;
  // With no screen to pause, the second step only resets the page counter, as WaitForKey does
  // after a key, and the listing goes on.
  ListDirectory(runtime, state, ListingSteps{answer, [&state] { state.page_line_counter = 0; }});
  runtime.CloseAll(place::kOnceListingClose);
  // As PrintNumber writes it: the number text and a blank.
  answer(NumberText(state.city_total) + " " + Text(kCitiesReachable));
}

SearchAnswer SearchRecordOnce(Runtime& runtime, const Text& area_code, const Text& exchange,
                              const std::function<void(const SearchRecord&)>& give) {
  LookupState state;
  state.area_code = area_code;
  state.exchange = exchange;
  // The whole outcome is kept because the line number is in it, not in state.
  const SearchOutcome outcome = SearchDirectory(runtime, state, [] {});
  runtime.CloseAll(place::kOnceSearchClose);
  SearchRecord record;
  record.area_code = area_code;
  record.exchange = exchange;
  record.found = outcome.answer == SearchAnswer::kFound;
  if (record.found) {
    record.city = state.city_name;
    record.area_entry = state.area_entry;
    record.line = outcome.line;
  }
  give(record);
  return outcome.answer;
}

std::uint64_t ListRecordsOnce(Runtime& runtime,
                              const std::function<void(const ListedCityRecord&)>& give) {
  std::uint64_t cities = 0;
  ReadCityLines(runtime, [&](std::string_view, std::uint32_t, const std::optional<CityLine>& city) {
    // A line that yields no city is neither given nor counted: three lines with one such return 2.
    if (!city) return;
    ++cities;
    give(ListedCityRecord{city->name, city->area_code, city->line});
  });
  return cities;
}

}  // namespace voradial
