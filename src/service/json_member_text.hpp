// Text from a request or a message as a JSON value, by the program's one escaper: a
// string where the bytes are UTF-8, {"bytes":"BASE64"} where they are not.
#pragma once

#include <string>
#include <string_view>

namespace voradial {

void AppendJsonText(std::string& out, std::string_view text);

}  // namespace voradial
