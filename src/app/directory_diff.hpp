// What the search answers differently in two directory files: two indexes of the
// search's answers compared pair by pair, not a comparison of their texts.
#pragma once

#include "app/check_report.hpp"
#include "directory/directory_index.hpp"

namespace voradial {

// Writes one record for every area code and exchange of three digits that either index
// answers and that the two answer differently (another city or area entry; another line
// alone is no difference), in ascending order of area code, then exchange; then the
// counts. Returns the counts.
DiffCounts DiffDirectories(const DirectoryIndex& old_index, const DirectoryIndex& new_index,
                           ReportWriter& writer);

}  // namespace voradial
