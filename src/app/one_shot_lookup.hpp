// The lookups asked for on the command line: one search or one listing without a screen,
// made by the same passes over the directory as the screens, with the answer given as
// the lines that the screens show, without the dots, the pauses and the padding.
#pragma once

#include <functional>
#include <string_view>

#include "app/answer_records.hpp"
#include "app/exchange_search.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Receives the answer one line at a time, without a line end.
using AnswerLine = std::function<void(std::string_view line)>;

// One search for the exchange under the area code: "Exchange Found", the city, the area
// entry and the confirmation, or "Exchange not found" and the apology. A file that
// cannot be read fails as on the screen (RunTimeFailure).
SearchAnswer SearchOnce(Runtime& runtime, const Text& area_code, const Text& exchange,
                        const AnswerLine& answer);

// One listing: every city name, then the number of cities and " Cities Currently
// Reachable" as the listing's last line shows them.
void ListOnce(Runtime& runtime, const AnswerLine& answer);

// The same search, its answer handed to give as a record (valid during the call).
SearchAnswer SearchRecordOnce(Runtime& runtime, const Text& area_code, const Text& exchange,
                              const std::function<void(const SearchRecord&)>& give);

// Every city line with its area code and line number, handed to give (valid during the
// call), in file order; the number of them.
std::uint64_t ListRecordsOnce(Runtime& runtime,
                              const std::function<void(const ListedCityRecord&)>& give);

}  // namespace voradial
