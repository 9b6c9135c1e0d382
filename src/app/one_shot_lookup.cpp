#include "app/one_shot_lookup.hpp"

#include "app/call_places.hpp"
#include "app/cities_listing.hpp"
#include "app/lookup_state.hpp"
#include "runtime/number_text.hpp"

namespace voradial {

SearchAnswer SearchOnce(Runtime& runtime, const Text& area_code, const Text& exchange,
                        const AnswerLine& answer) {
  LookupState state;
  state.area_code = area_code;
  state.exchange = exchange;
  const SearchAnswer found = SearchDirectory(runtime, state, [] {}).answer;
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
  ListDirectory(runtime, state, ListingSteps{answer, [&state] { state.page_line_counter = 0; }});
  runtime.CloseAll(place::kOnceListingClose);
  // As PrintNumber writes it: the number text and a blank.
  answer(NumberText(state.city_total) + " " + Text(kCitiesReachable));
}

}  // namespace voradial
