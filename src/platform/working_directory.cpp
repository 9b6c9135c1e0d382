/*
 * Wraps chdir so that failure comes back as a value, not through errno.
 */
#include "platform/working_directory.hpp"

#include <errno.h>
#include <unistd.h>

namespace voradial {

int ChangeDirectory(const std::string& directory) {
  return ::chdir(directory.c_str()) == 0 ? 0 : errno;
}

}  // namespace voradial
