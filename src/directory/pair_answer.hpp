// What the exchange search answers for one area code and exchange: the one record of an
// answer that the index, the questions, the check, the comparison and every printer use.
#pragma once

#include <cstdint>
#include <string_view>

namespace voradial {

// The views point into what gave the answer (an index, a pass's state, a question's
// input) and stay valid as long as it does.
struct PairAnswer {
  std::string_view area_code;
  std::string_view exchange;
  bool found = false;
  // Found only: the entry text of the last city line at or before the matching line (""
  // when none comes before it: a search from the first line starts with an empty city
  // name), the entry text of the last line keyed with the area code at or before it, and
  // the matching line, from 1, counted as a text editor counts lines.
  std::string_view city;
  std::string_view area_entry;
  std::uint32_t line = 0;
  // Found only, when known: whether the city and the area entry are printable ASCII with
  // neither '\\' nor '"' (commas allowed), so that a printer may write them as they are
  // without looking; false when not known.
  bool plain_names = false;
};

// The answer of a pair that the search does not find.
inline PairAnswer NotFound(std::string_view area_code, std::string_view exchange) {
  PairAnswer answer;
  answer.area_code = area_code;
  answer.exchange = exchange;
  return answer;
}

// The same answer for the same pair: found or not, and when found the same city, area
// entry and line.
inline bool SameAnswer(const PairAnswer& a, const PairAnswer& b) {
  return a.found == b.found &&
         (!a.found || (a.city == b.city && a.area_entry == b.area_entry && a.line == b.line));
}

}  // namespace voradial
