// A file read once for two readers on two threads: the file that one reader reads
// through also puts every block it reads into a relay, and the other reader reads the
// relay's blocks as a file of its own.
#pragma once

#include <memory>
#include <string_view>

#include "app/block_relay.hpp"
#include "runtime/block_file.hpp"

namespace voradial {

// Opens files through another opener; each file opened puts the blocks read from it
// into the relay, and ends the relay's blocks when it is closed. A file moved about in
// (MoveTo) cannot be relayed: the relay is stopped, and Broken() says so.
class RelayingOpener : public FileOpener {
 public:
  RelayingOpener(FileOpener& files, BlockRelay& relay) : files_(files), relay_(relay) {}

  std::unique_ptr<BlockFile> OpenForReading(const Text& name, CallSite site) override;
  // Whether some file read could not be relayed whole.
  bool Broken() const { return broken_; }

 private:
  class RelayingFile;

  FileOpener& files_;
  BlockRelay& relay_;
  bool broken_ = false;
};

// The relay's blocks, read as a file from its first byte to its end (an empty block).
class RelayedFile : public BlockFile {
 public:
  explicit RelayedFile(BlockRelay& relay) : relay_(relay) {}

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override;
  // The relay's blocks cannot be gone back to: fails with "Device I/O error" (57).
  void MoveTo(std::uint64_t offset, CallSite site) override;
  void Close(CallSite) override {}

 private:
  BlockRelay& relay_;
  std::string_view lent_;  // what is left of the block lent last
  bool ended_ = false;
};

}  // namespace voradial
