// The check of a directory file: every line read as the program reads it, the findings
// against what the search answers for the same file, written in file order.
#pragma once

#include <cstddef>
#include <string_view>

#include "app/answer_sink.hpp"
#include "runtime/block_file.hpp"

namespace voradial {

// --max-findings unless told: how many findings of one code a file shows.
inline constexpr std::size_t kDefaultMaxFindings = 100;

// Reads the file to its end in one pass, in memory that grows with its area codes and
// exchanges, not with its size, and writes its findings (at most limit of each code, and
// how many more), then its summary, to the sink. True when the file has a finding. A
// failing read fails as the file fails (RunTimeFailure) before anything is written.
bool CheckDirectoryFile(BlockFile& file, std::string_view name, std::size_t limit,
                        AnswerSink& sink);

}  // namespace voradial
