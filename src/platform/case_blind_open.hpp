// Opening a file of the current directory by its name without regard to the case of the
// letters A to Z: the one rule by which the program finds voradial.dat (or any plain name)
// when no entry has that very name.
#pragma once

#include <string>
#include <string_view>

namespace voradial {

// Whether two file names are the same but for the case of the letters A to Z.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Opens, with the open(2) flags given, the entry of the current directory whose name
// equals name but for letter case (the first such entry in byte order). The descriptor,
// with the entry's name in found where asked for; or -1 with errno set: ENOENT when no
// entry has such a name, the host's reason when the directory or the entry cannot be
// opened.
int OpenIgnoringCase(const std::string& name, int flags, std::string* found = nullptr);

}  // namespace voradial
