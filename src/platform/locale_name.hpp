// What a locale's name tells of its character set: "C" and "POSIX" are ASCII, and a
// name such as "en_US.UTF-8" or "de_DE.utf8@euro" names its codeset after the dot. Pure:
// the caller reads the name from the environment.
#pragma once

#include <optional>
#include <string_view>

namespace voradial {

// Whether the locale of that name is UTF-8; none when the name does not tell (no
// codeset in it), so that only the locale itself can say.
std::optional<bool> LocaleNameIsUtf8(std::string_view name);

}  // namespace voradial
