// SHA-256 (FIPS 180-4) of a byte string: the fingerprint of a directory release.
#pragma once

#include <string>
#include <string_view>

namespace voradial {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace voradial
