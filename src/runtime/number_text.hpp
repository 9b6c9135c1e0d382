// The number text: how a single-precision number is shown on the screen.
#pragma once

#include "runtime/text.hpp"

namespace voradial {

// The shown text of a single-precision value: its sign ("-" or one blank) and up to 7
// significant digits in plain or exponent notation, without a trailing blank.
Text NumberText(float value);

}  // namespace voradial
