#include "platform/input_file.hpp"

#include <fcntl.h>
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

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
    for (;;) {
      const ssize_t count = ::read(descriptor_, buffer, size);
      if (count >= 0) return static_cast<std::size_t>(count);
      if (errno == EINTR) continue;
      error_ = errno;
      Fail(ErrorNumberOf(errno, FileOperation::kRead), site);
    }
  }
  void MoveTo(std::uint64_t offset, CallSite site) override {
    if (::lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) < 0) {
      error_ = errno;
      Fail(ErrorNumberOf(errno, FileOperation::kRead), site);
    }
  }
  void Close(CallSite) override {
    if (owned_ && descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
  }
  int LastError() const override { return error_; }

 private:
  int descriptor_;
  bool owned_;
  int error_ = 0;
};

}  // namespace

OpenedInput OpenInputFile(const std::string& name) {
  if (name == kStandardInputName)
    return {std::make_unique<DescriptorInput>(STDIN_FILENO, false), 0};
  int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0 && errno == ENOENT && name.find('/') == std::string::npos) {
    descriptor = OpenIgnoringCase(name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
  }
  if (descriptor < 0) return {nullptr, errno};
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    return {nullptr, EISDIR};
  }
  return {std::make_unique<DescriptorInput>(descriptor, true), 0};
}

}  // namespace voradial
