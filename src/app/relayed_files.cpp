/*
 * Passes what one reader reads from a file on to a second reader through a BlockRelay.
 * RelayingFile reads from the real file and then puts the same bytes into the relay, and
 * RelayedFile hands them out again in whatever sizes its reader asks for.
 */
#include "app/relayed_files.hpp"

#include <algorithm>
#include <cstring>

#include "runtime/run_time_failure.hpp"

namespace voradial {

class RelayingOpener::RelayingFile : public BlockFile {
 public:
  RelayingFile(std::unique_ptr<BlockFile> file, RelayingOpener& opener)
      : file_(std::move(file)), opener_(opener) {}
  // Ends the relay even when the file is dropped without Close, as when an exception unwinds.
  // After a Close this is a second End.
  ~RelayingFile() override { opener_.relay_.End(); }

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
    const std::size_t got = file_->ReadBlock(buffer, size, site);
    // Each block read, in pieces that fit the relay's blocks.
    for (std::size_t at = 0; at < got; at += opener_.relay_.BlockSize()) {
      // With 10 bytes read and a block size of 4, the pieces are 4, 4 and 2.
      opener_.relay_.Put(
          std::string_view(buffer + at, std::min(got - at, opener_.relay_.BlockSize())));
    }
    return got;
  }
  void MoveTo(std::uint64_t offset, CallSite site) override {
    opener_.broken_ = true;
    opener_.relay_.Stop();
    file_->MoveTo(offset, site);
  }
  void Close(CallSite site) override {
    opener_.relay_.End();
    file_->Close(site);
  }

 private:
  std::unique_ptr<BlockFile> file_;
  RelayingOpener& opener_;
};

std::unique_ptr<BlockFile> RelayingOpener::OpenForReading(const Text& name, CallSite site) {
  return std::make_unique<RelayingFile>(files_.OpenForReading(name, site), *this);
}

std::size_t RelayedFile::ReadBlock(char* buffer, std::size_t size, CallSite) {
  // Once the empty block has come, ended_ keeps later reads from asking the relay again, and they
  // return 0.
  if (lent_.empty() && !ended_) {
    lent_ = relay_.Next();
    ended_ = lent_.empty();
  }
  // A read never spans two lent blocks: 3 bytes left and a size of 8 give 3.
  const std::size_t given = std::min(size, lent_.size());
  if (given != 0) std::memcpy(buffer, lent_.data(), given);
  lent_.remove_prefix(given);
  return given;
}

void RelayedFile::MoveTo(std::uint64_t, CallSite site) { Fail(error::kDeviceIoError, site); }

}  // namespace voradial
