// The files that the channels read: opened by name, read block by block, closed. The
// host's file system and the in-memory files of the tests both stand behind these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/call_site.hpp"
#include "runtime/text.hpp"

namespace voradial {

// One file open for reading. Every failure ends the program through Fail(number, site).
class BlockFile {
 public:
  virtual ~BlockFile() = default;

  // Reads the file's next bytes, at most size of them, into buffer; 0 at the end of the file.
  virtual std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) = 0;
  // Makes the next read start at offset, counted from the file's first byte; a read
  // beyond the file's end gives 0.
  virtual void MoveTo(std::uint64_t offset, CallSite site) = 0;
  // Closes the file; a failing close fails with its error number, the file closed all the same.
  virtual void Close(CallSite site) = 0;
};

// Opens files by name for reading only.
class FileOpener {
 public:
  virtual ~FileOpener() = default;

  // Opens the named file for reading, or fails with the error number of the refusal.
  virtual std::unique_ptr<BlockFile> OpenForReading(const Text& name, CallSite site) = 0;
};

}  // namespace voradial
