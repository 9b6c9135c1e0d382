/*
 * Serves reads from entries that MemoryFiles and its open files share through shared pointers.
 * That sharing lets a change in place reach an open file, while a replaced or removed entry lives
 * on until its last reader is gone. Open files count themselves through a reference to open_now_,
 * so the MemoryFiles object must outlive them.
 */
#include "memory_files.hpp"

#include <algorithm>

#include "runtime/run_time_failure.hpp"

namespace voradial::testing {

namespace {

class MemoryFile : public BlockFile {
 public:
  MemoryFile(std::shared_ptr<const MemoryFiles::Entry> entry, int& open_now)
      : entry_(std::move(entry)), open_now_(open_now) {
    ++open_now_;
  }
  ~MemoryFile() override {
    if (open_) --open_now_;
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
    const Text& content = entry_->content;
    std::size_t count =
        position_ < content.size() ? std::min<std::size_t>(size, content.size() - position_) : 0;
    if (entry_->read_failure != 0) {
      // Checked before the subtraction below, which would otherwise wrap round. With
      // fail_read_after 10 and enough content, reads of 8 bytes deliver 8, then 2, then fail.
      if (position_ >= entry_->fail_read_after) Fail(entry_->read_failure, site);
      count = std::min<std::size_t>(count, entry_->fail_read_after - position_);
    }
    std::copy_n(content.data() + position_, count, buffer);
    position_ += count;
    return count;
  }

  // A place beyond the end stays where it is: the file may grow up to it.
  void MoveTo(std::uint64_t offset, CallSite /*site*/) override { position_ = offset; }

  void Close(CallSite site) override {
    // The file counts as closed before any failure is raised, so the destructor does not count it
    // down again.
    open_ = false;
    --open_now_;
    if (entry_->close_failure != 0) Fail(entry_->close_failure, site);
  }

 private:
  std::shared_ptr<const MemoryFiles::Entry> entry_;
  int& open_now_;
  std::uint64_t position_ = 0;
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
