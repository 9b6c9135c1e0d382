/*
 * Describes each message as an array of pieces that point at text held elsewhere and passes it to
 * a single writev on standard error, so the pieces are never joined in memory first. The two
 * reporting functions also hand back an exit status for the caller.
 */
#include "platform/program_message.hpp"

#include <errno.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>

#include "version.hpp"

namespace voradial {

namespace {

constexpr std::string_view kNameEnd = ": ";
constexpr std::string_view kTryBefore = "Try '";
constexpr std::string_view kTryAfter = " --help' for more information.";
constexpr std::string_view kLineEnd = "\n";
constexpr std::string_view kName = kProgramName;

// iovec has no const base, hence the cast; writev only reads the bytes.
iovec Part(std::string_view text) { return {const_cast<char*>(text.data()), text.size()}; }

// The count is deduced from the array, so a message may gain a part without other changes. Only an
// interrupted call is repeated.
template <std::size_t kCount>
void WriteParts(const iovec (&parts)[kCount]) noexcept {
  // One writev: the line comes out whole beside the output of other programs.
  while (::writev(STDERR_FILENO, parts, static_cast<int>(kCount)) < 0 && errno == EINTR) {
  }
}

}  // namespace

void WriteProgramMessage(std::string_view message) noexcept {
  const iovec parts[] = {Part(kName), Part(kNameEnd), Part(message), Part(kLineEnd)};
  WriteParts(parts);
}

int ReportWriteError(int error, int status) noexcept {
  if (error == EPIPE) return status;
  constexpr std::string_view kWriteError = "write error: ";
  const char* reason = std::strerror(error);
  const iovec parts[] = {Part(kName), Part(kNameEnd), Part(kWriteError), Part(reason),
                         Part(kLineEnd)};
  WriteParts(parts);
  return status;
}

int ReportUsageError(std::string_view message) noexcept {
  // Both lines go in one call, which keeps the hint with its message.
  const iovec parts[] = {Part(kName),      Part(kNameEnd), Part(message),   Part(kLineEnd),
                         Part(kTryBefore), Part(kName),    Part(kTryAfter), Part(kLineEnd)};
  WriteParts(parts);
  return kUsageStatus;
}

}  // namespace voradial
