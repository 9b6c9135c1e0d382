// What the search answers differently in two directory files: two indexes of the
// search's answers compared pair by pair, not a comparison of their texts.
#pragma once

#include "app/answer_sink.hpp"
#include "directory/directory_index.hpp"

namespace voradial {

// Writes one record for every area code and exchange of three digits that either index
// answers and that the two answer differently (another city or area entry; another line
// alone is no difference), in ascending order of area code, then exchange; then the
// counts, to the sink. Returns the counts.
DiffCounts DiffDirectories(const DirectoryIndex& old_index, const DirectoryIndex& new_index,
                           AnswerSink& sink);

}  // namespace voradial
