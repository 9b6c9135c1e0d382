/*
 * Loops over write(2), trimming the view by what each call took until nothing is left.
 */
#include "platform/write_all.hpp"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace voradial {

bool WriteAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    // A write that returns 0 sets no errno, so EIO gives the caller a definite reason.
    if (wrote == 0) errno = EIO;
    return false;
  }
  return true;
}

}  // namespace voradial
