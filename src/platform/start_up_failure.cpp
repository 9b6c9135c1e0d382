/*
 * Hands prefix, message and line end to the kernel in one gathered write, so nothing is joined in
 * memory first.
 */
#include "platform/start_up_failure.hpp"

#include <errno.h>
#include <sys/uio.h>
#include <unistd.h>

namespace voradial {

void WriteStartUpFailure(std::string_view message) noexcept {
  static const char kProgram[] = "voradial: ";
  static const char kLineEnd[] = "\n";
  iovec parts[3] = {{const_cast<char*>(kProgram), sizeof kProgram - 1},
                    {const_cast<char*>(message.data()), message.size()},
                    {const_cast<char*>(kLineEnd), 1}};
  // Repeats only when a signal interrupted the call before anything was written.
  while (::writev(STDERR_FILENO, parts, 3) < 0 && errno == EINTR) {
  }
}

}  // namespace voradial
