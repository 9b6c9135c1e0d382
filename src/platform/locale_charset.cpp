#include "platform/locale_charset.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/locale_name.hpp"

namespace voradial {

// The locale's name in the environment mostly tells (the first of LC_ALL, LC_CTYPE and
// LANG that is set, as the C library takes them); only a name that does not is looked
// up, which costs more than the rest of the start.
bool LocaleIsUtf8() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* name = std::getenv(variable);
    if (name == nullptr || *name == '\0') continue;
    if (const std::optional<bool> utf8 = LocaleNameIsUtf8(name)) return *utf8;
    break;
  }
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && LocaleNameIsUtf8(std::string(".") + codeset).value_or(false);
}

}  // namespace voradial
