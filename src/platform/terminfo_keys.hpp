// The key strings of the user's terminal from its terminfo entry.
#pragma once

#include "platform/key_decoder.hpp"

namespace voradial {

// Adds to the decoder the terminal's own key strings that it does not already read as
// the same key. The terminfo entry must have been set up (setupterm) before.
void AddTerminfoKeys(KeyDecoder& decoder);

}  // namespace voradial
