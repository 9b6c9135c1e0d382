// --answers: the table of every pair the search answers, one row per area code and
// exchange of three code characters that it finds, from one index of the directory.
#pragma once

#include <cstdint>

#include "app/answer_sink.hpp"
#include "directory/directory_index.hpp"

namespace voradial {

// Hands the sink a row for every pair the index finds, in ascending order of the area
// code and then of the exchange, as their bytes sort (numeric order for digits; the
// codes with "," "-" or "." first); the number of them.
inline std::uint64_t AnswerEveryPair(const DirectoryIndex& index, AnswerSink& sink) {
  std::uint64_t rows = 0;
  index.ForEachAnswer([&](std::string_view, std::string_view, const PairAnswer& answer) {
    sink.AnswerRow(answer);
    ++rows;
  });
  return rows;
}

}  // namespace voradial
