// The host's file system, as the file channels see it: files opened by name for reading.
#pragma once

#include <memory>
#include <string_view>

#include "platform/case_blind_open.hpp"
#include "runtime/block_file.hpp"
#include "runtime/call_site.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Opens files of the host read-only, without a lock, never creating or changing one.
//
// A plain name (without "/") is looked up in the current directory: exactly as given
// first, then, when no entry has that very name, among the current directory's entries
// without regard to the case of the letters A to Z (the first such entry in byte order).
// A name with a "/" is opened as given, relative to the current directory unless it starts
// with "/", and is never looked up without regard to case. Only regular files are opened:
// a directory, a FIFO or a device of that name is refused with "Path/File access error"
// (75), and opening one never waits.
class HostFiles : public FileOpener {
 public:
  // Opens the named file; host failures are sorted by the file error table.
  std::unique_ptr<BlockFile> OpenForReading(const Text& name, CallSite site) override;
};

}  // namespace voradial
