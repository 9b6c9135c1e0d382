// The process's current directory, where the directory file is looked for.
#pragma once

#include <string>

namespace voradial {

// Makes directory the current directory: 0, or the host's error code (errno).
int ChangeDirectory(const std::string& directory);

}  // namespace voradial
