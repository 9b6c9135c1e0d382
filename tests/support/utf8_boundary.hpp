// Where a stream of UTF-8 bytes can be cut without splitting a character. The emulator
// decodes each piece it is given on its own, so a character whose bytes arrive in two
// reads must be handed over whole.
#pragma once

#include <cstddef>
#include <string_view>

namespace voradial::harness {

// The length of the longest start of `bytes` that does not end inside a character: the
// whole of it, less the bytes of a last character whose remaining bytes have not come yet.
std::size_t CompleteUtf8Length(std::string_view bytes);

}  // namespace voradial::harness
