// The texts of the error numbers, as the report and the number entry show them.
#pragma once

#include <string_view>

namespace voradial {

// The message of an error number, or "Unprintable error" for a number without one.
std::string_view ErrorMessage(int number);

}  // namespace voradial
