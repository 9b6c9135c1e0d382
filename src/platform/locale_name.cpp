/*
 * Cuts the codeset out of a locale name, from the first dot up to any "@", and compares it loosely
 * with UTF-8.
 */
#include "platform/locale_name.hpp"

#include <cctype>

namespace voradial {

namespace {

// The codeset's name compared without regard to case, "-" and "_": UTF-8, utf8, UTF_8.
bool IsUtf8Codeset(std::string_view codeset) {
  std::string_view wanted = "utf8";
  std::size_t at = 0;
  for (const char c : codeset) {
    if (c == '-' || c == '_') continue;
    if (at == wanted.size() || std::tolower(static_cast<unsigned char>(c)) != wanted[at])
      return false;
    ++at;
  }
  // A codeset that ends early, such as "utf", has matched so far but is refused here.
  return at == wanted.size();
}

}  // namespace

std::optional<bool> LocaleNameIsUtf8(std::string_view name) {
  if (name.empty() || name == "C" || name == "POSIX") return false;
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view codeset = name.substr(dot + 1);
  // Without an "@", find returns npos and substr keeps the whole rest.
  codeset = codeset.substr(0, codeset.find('@'));
  if (codeset.empty()) return std::nullopt;
  return IsUtf8Codeset(codeset);
}

}  // namespace voradial
