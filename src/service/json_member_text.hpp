// Text from a request or a message as a JSON string, quotes included: control characters
// escaped, and every byte that is not part of well-formed UTF-8 as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace voradial {

void AppendJsonText(std::string& out, std::string_view text);

}  // namespace voradial
