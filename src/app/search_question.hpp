// --search AREA EXCHANGE: one search without a screen, made by the screen's own pass over
// the directory file.
#pragma once

#include "app/answer_sink.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Searches voradial.dat for the exchange under the area code as the search screen does,
// and hands its answer to the sink; true when it is found. Every channel is closed
// afterwards. A file that cannot be read fails as on the screen (RunTimeFailure).
bool AskSearch(Runtime& runtime, const Text& area_code, const Text& exchange, AnswerSink& sink);

}  // namespace voradial
