// --list: every city line of the directory file, in file order, and the number of them.
#pragma once

#include <cstdint>

#include "app/answer_sink.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

// Reads voradial.dat once (ReadCityLines) and hands the sink every city line with its
// area code and line number, then the number of them, which it returns. A file that
// cannot be read fails as the search fails (RunTimeFailure).
std::uint64_t AskList(Runtime& runtime, AnswerSink& sink);

}  // namespace voradial
