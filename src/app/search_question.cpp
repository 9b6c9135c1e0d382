/*
 * Answers one question in two ways, by a pass over the directory file or from an index in memory,
 * and gives the sink one answer before returning whether it was found.
 */
#include "app/search_question.hpp"

#include "app/call_places.hpp"
#include "app/exchange_search.hpp"
#include "app/lookup_state.hpp"

namespace voradial {

bool AskSearch(Runtime& runtime, const Text& area_code, const Text& exchange, AnswerSink& sink) {
  LookupState state;
  state.area_code = area_code;
  state.exchange = exchange;
  const SearchOutcome outcome = SearchDirectory(runtime, state, [] {});
  runtime.CloseAll(place::kOnceSearchClose);
  // Starts as a miss, so the city, area entry and line are filled in only after a hit.
  PairAnswer answer = NotFound(area_code, exchange);
  answer.found = outcome.answer == SearchAnswer::kFound;
  if (answer.found) {
    answer.city = state.city_name;
    answer.area_entry = state.area_entry;
    answer.line = outcome.line;
  }
  sink.Answer(answer);
  return answer.found;
}

std::optional<bool> AskSearch(const DirectoryIndex& index, std::string_view area_code,
                              std::string_view exchange, AnswerSink& sink) {
  // Checked before the sink is touched, so a caller that gets nullopt can still ask the other way
  // without a second answer.
  if (CodeNumberOf(area_code) < 0 || CodeNumberOf(exchange) < 0) return std::nullopt;
  const PairAnswer answer = index.Find(area_code, exchange);
  sink.Answer(answer);
  return answer.found;
}

}  // namespace voradial
