#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/case_blind_open.hpp"
#include "platform/file_errors.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

// A file descriptor open for reading.
class HostFile : public BlockFile {
 public:
  explicit HostFile(int descriptor) : descriptor_(descriptor) {}
  ~HostFile() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  // Fills the block as far as the file goes, so that a short block means the file's end:
  // the next block then starts where a reader of smaller blocks would start one too.
  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
    std::size_t filled = 0;
    while (filled < size) {
      const ssize_t count = ::read(descriptor_, buffer + filled, size - filled);
      if (count == 0) break;
      if (count > 0) {
        filled += static_cast<std::size_t>(count);
        continue;
      }
      if (errno == EINTR) continue;
      if (filled > 0) break;  // the bytes read count; the next read meets the failure again
      FailOnHostError(errno, FileOperation::kRead, site);
    }
    return filled;
  }

  void MoveTo(std::uint64_t offset, CallSite site) override {
    // Moving is part of reading: a refusal counts as a failing read.
    if (::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0) {
      FailOnHostError(errno, FileOperation::kRead, site);
    }
  }

  void Close(CallSite site) override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    // The descriptor is gone after close whatever it returns; an interrupted close is no
    // failure.
    if (::close(descriptor) != 0 && errno != EINTR) {
      FailOnHostError(errno, FileOperation::kClose, site);
    }
  }

 private:
  int descriptor_;
};

constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

bool IsPlainName(const std::string& name) { return name.find('/') == std::string::npos; }

// Fails for an open that found no file at path: "Path not found" (76) when a directory
// on the path is missing, "File not found" (53) otherwise.
[[noreturn]] void FailOnMissingFile(const std::string& path, CallSite site) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) FailWithCause(error::kFileNotFound, ENOENT, site);
  const std::string directory = slash == 0 ? std::string("/") : path.substr(0, slash);
  struct stat status {};
  if (::stat(directory.data(), &status) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) FailOnHostError(errno, FileOperation::kOpen, site);
    FailWithCause(error::kPathNotFound, errno, site);
  }
  if (!S_ISDIR(status.st_mode)) FailWithCause(error::kPathNotFound, ENOTDIR, site);
  FailWithCause(error::kFileNotFound, ENOENT, site);
}

// Refuses anything but a regular file, then makes reads wait for data again. The cause
// of a refusal is the host's error, EISDIR for a directory, kNotARegularFile for the rest.
void AcceptRegularFile(int descriptor, CallSite site) {
  struct stat status {};
  int number = 0;
  int cause = 0;
  if (::fstat(descriptor, &status) != 0) {
    cause = errno;
    number = ErrorNumberOf(cause, FileOperation::kOpen);
  } else if (!S_ISREG(status.st_mode)) {
    cause = S_ISDIR(status.st_mode) ? EISDIR : kNotARegularFile;
    number = error::kPathFileAccessError;
  } else {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      cause = errno;
      number = ErrorNumberOf(cause, FileOperation::kOpen);
    }
  }
  if (number != 0) {
    ::close(descriptor);
    FailWithCause(number, cause, site);
  }
}

}  // namespace

std::unique_ptr<BlockFile> HostFiles::OpenForReading(const Text& name, CallSite site) {
  // No host file has a name with a NUL in it.
  if (name.empty() || name.find('\0') != Text::npos) {
    FailWithCause(error::kFileNotFound, ENOENT, site);
  }
  const std::string path(name);  // the host wants the name NUL-terminated, as data() gives it
  int descriptor = ::open(path.data(), kOpenFlags);
  if (descriptor < 0) {
    const int open_error = errno;
    if (open_error != ENOENT) FailOnHostError(open_error, FileOperation::kOpen, site);
    if (!IsPlainName(path)) FailOnMissingFile(path, site);
    descriptor = OpenIgnoringCase(path, kOpenFlags);
    if (descriptor < 0 && errno == ENOENT) FailWithCause(error::kFileNotFound, ENOENT, site);
    if (descriptor < 0) FailOnHostError(errno, FileOperation::kOpen, site);
  }
  AcceptRegularFile(descriptor, site);
  try {
    return std::make_unique<HostFile>(descriptor);
  } catch (const std::bad_alloc&) {
    ::close(descriptor);
    FailWithCause(error::kOutOfMemory, ENOMEM, site);
  }
}

}  // namespace voradial
