// The name of the exchange directory file, which the search and the listing open afresh
// from the current directory, and which the messages about it name as looked for.
#pragma once

namespace voradial {

inline constexpr char kDirectoryFileName[] = "voradial.dat";

}  // namespace voradial
