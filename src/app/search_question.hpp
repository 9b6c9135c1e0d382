// --search AREA EXCHANGE: one search without a screen, made by the screen's own pass over
// the directory file.
#pragma once

#include <optional>
#include <string_view>

#include "app/answer_sink.hpp"
#include "directory/directory_index.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Searches voradial.dat for the exchange under the area code as the search screen does,
// and hands its answer to the sink; true when it is found. Every channel is closed
// afterwards. A file that cannot be read fails as on the screen (RunTimeFailure).
bool AskSearch(Runtime& runtime, const Text& area_code, const Text& exchange, AnswerSink& sink);

// The same question asked of an index of the directory already built (held in memory by
// a front that answers many): the same answer to the sink, and whether it is found; but
// nullopt, with nothing handed over, for codes that are not three code characters each,
// which only the search's pass answers.
std::optional<bool> AskSearch(const DirectoryIndex& index, std::string_view area_code,
                              std::string_view exchange, AnswerSink& sink);

}  // namespace voradial
