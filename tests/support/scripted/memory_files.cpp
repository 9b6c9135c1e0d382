#include "memory_files.hpp"

#include <algorithm>

#include "runtime/run_time_failure.hpp"

namespace voradial::testing {

namespace {

class MemoryFile : public BlockFile {
 public:
  MemoryFile(MemoryFiles::Entry entry, int& open_now) : entry_(std::move(entry)), open_now_(open_now) {
    ++open_now_;
  }
  ~MemoryFile() override {
    if (open_) --open_now_;
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
    std::size_t count = std::min(size, entry_.content.size() - position_);
    if (entry_.read_failure != 0) {
      if (position_ >= entry_.fail_read_after) Fail(entry_.read_failure, site);
      count = std::min(count, entry_.fail_read_after - position_);
    }
    std::copy_n(entry_.content.data() + position_, count, buffer);
    position_ += count;
    return count;
  }

  void MoveTo(std::uint64_t offset, CallSite /*site*/) override {
    position_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, entry_.content.size()));
  }

  void Close(CallSite site) override {
    open_ = false;
    --open_now_;
    if (entry_.close_failure != 0) Fail(entry_.close_failure, site);
  }

 private:
  MemoryFiles::Entry entry_;
  int& open_now_;
  std::size_t position_ = 0;
  bool open_ = true;
};

}  // namespace

std::unique_ptr<BlockFile> MemoryFiles::OpenForReading(const Text& name, CallSite site) {
  const auto found = entries_.find(name);
  if (found == entries_.end()) Fail(error::kFileNotFound, site);
  ++opens_;
  return std::make_unique<MemoryFile>(found->second, open_now_);
}

Text DirectoryLines(const std::vector<std::string>& lines) {
  Text bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace voradial::testing
