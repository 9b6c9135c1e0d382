/*
 * Opens an input by name and reads it straight from a descriptor, with no buffer of its own.
 * OpenInputFile reports a failed open as an errno beside a null file; after that, DescriptorInput
 * keeps the errno of a failed read or move for LastError before it calls Fail. position_ follows
 * the bytes read, so that MoveTo to the current place works even on a pipe.
 */
#include "platform/input_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/case_blind_open.hpp"
#include "platform/file_errors.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

class DescriptorInput : public InputFile {
 public:
  DescriptorInput(int descriptor, bool owned) : descriptor_(descriptor), owned_(owned) {}
  ~DescriptorInput() override {
    if (owned_ && descriptor_ >= 0) ::close(descriptor_);
  }
  DescriptorInput(const DescriptorInput&) = delete;
  DescriptorInput& operator=(const DescriptorInput&) = delete;

  // Returns what one read gives, so a short block does not mean the end; for a size above 0, only
  // a result of 0 does.
  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
    for (;;) {
      const ssize_t count = ::read(descriptor_, buffer, size);
      if (count >= 0) {
        position_ += static_cast<std::uint64_t>(count);
        return static_cast<std::size_t>(count);
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A descriptor set not to block (a standard input shared with another program):
        // wait for the next bytes, as a blocking read would.
        pollfd ready{descriptor_, POLLIN, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      error_ = errno;
      Fail(ErrorNumberOf(errno, FileOperation::kRead), site);
    }
  }
  void MoveTo(std::uint64_t offset, CallSite site) override {
    if (offset == position_) return;  // a pipe cannot move, nor need it to stay put
    if (::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0) {
      error_ = errno;
      Fail(ErrorNumberOf(errno, FileOperation::kRead), site);
    }
    position_ = offset;
  }
  void Close(CallSite) override {
    if (owned_ && descriptor_ >= 0) ::close(descriptor_);
    // Keeps the destructor from closing the number again, when it may already belong to another
    // file.
    descriptor_ = -1;
  }
  int LastError() const override { return error_; }

 private:
  int descriptor_;
  bool owned_;
  int error_ = 0;
  std::uint64_t position_ = 0;  // of the next byte read
};

}  // namespace

// Equal names match without a look at the disk. Otherwise device and inode must both agree, as
// inode numbers are unique only within one device: "-" redirected from a.txt matches "a.txt". When
// either lookup fails, different names do not match.
bool NameTheSameFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  struct stat a {};
  struct stat b {};
  const auto status_of = [](const std::string& name, struct stat& status) {
    return name == kStandardInputName ? ::fstat(STDIN_FILENO, &status) == 0
                                      : ::stat(name.c_str(), &status) == 0;
  };
  return status_of(first, a) && status_of(second, b) && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

OpenedInput OpenInputFile(const std::string& name) {
  if (name == kStandardInputName)
    return {std::make_unique<DescriptorInput>(STDIN_FILENO, false), 0, name};
  std::string on_disk = name;
  int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0 && errno == ENOENT && name.find('/') == std::string::npos) {
    std::string found;
    descriptor = OpenIgnoringCase(name, O_RDONLY | O_CLOEXEC | O_NOCTTY, &found);
    if (descriptor >= 0) on_disk = found;
  }
  if (descriptor < 0) return {nullptr, errno, name};
  struct stat status {};
  // A directory can be opened for reading and would fail only at the first read, so it is caught
  // here. FIFOs and devices pass.
  if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    return {nullptr, EISDIR, name};
  }
  return {std::make_unique<DescriptorInput>(descriptor, true), 0, on_disk};
}

}  // namespace voradial
