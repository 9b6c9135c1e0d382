// The key strings of the user's terminal, as its terminfo entry gives them.
#pragma once

#include "platform/key_decoder.hpp"
#include "platform/terminal_caps.hpp"

namespace voradial {

// Adds to the decoder the key strings of the terminal that it does not already read as
// the same key: a plain key's string wins over a different built-in reading, a modified
// key's string only fills in bytes that make no key yet.
void AddTerminfoKeys(KeyDecoder& decoder, const TerminalCaps& terminal);

}  // namespace voradial
