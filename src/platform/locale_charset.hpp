// The character set of the user's locale, which decides how glyphs are sent.
#pragma once

namespace voradial {

// Whether the bytes for the user's terminal are UTF-8, as the environment's locale
// (LC_ALL, LC_CTYPE, LANG) has it: the screen's glyphs and the lookups' answers alike.
bool LocaleIsUtf8();

}  // namespace voradial
