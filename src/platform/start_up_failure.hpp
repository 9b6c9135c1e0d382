// The one line on standard error when the program cannot even set up its screen.
#pragma once

#include <string_view>

namespace voradial {

// Writes "voradial: " and the message as one line to standard error, without needing
// any storage; a failing write is ignored.
void WriteStartUpFailure(std::string_view message) noexcept;

}  // namespace voradial
