/*
 * Scans the current directory once and opens the chosen entry relative to that same open stream.
 * Only A to Z are folded, so the locale plays no part in a match.
 */
#include "platform/case_blind_open.hpp"

#include <dirent.h>
#include <fcntl.h>

#include <cerrno>

namespace voradial {

namespace {

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerCase(a[i]) != LowerCase(b[i])) return false;
  }
  return true;
}

int OpenIgnoringCase(const std::string& name, int flags, std::string* found) {
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return -1;
  std::string entry_found;
  bool any = false;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string_view entry_name(entry->d_name);
    if (!SameNameIgnoringCase(entry_name, name)) continue;
    // readdir gives entries in no set order, so the smallest name is kept: of a.dat and A.DAT,
    // A.DAT wins, since 'A' is 65 and 'a' 97.
    if (!any || entry_name < entry_found) entry_found = entry_name;
    any = true;
  }
  if (!any) {
    ::closedir(directory);
    errno = ENOENT;
    return -1;
  }
  // The entry's name is one component of the directory just read, so it cannot lead
  // anywhere else.
  const int descriptor = ::openat(::dirfd(directory), entry_found.c_str(), flags);
  // closedir may change errno, so the reason openat gave is kept across it.
  const int open_error = errno;
  ::closedir(directory);
  errno = open_error;
  if (descriptor >= 0 && found != nullptr) *found = entry_found;
  return descriptor;
}

}  // namespace voradial
