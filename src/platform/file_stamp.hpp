// What the host says of a file without reading it: enough to tell that it has changed.
#pragma once

#include <cstdint>
#include <string>

namespace voradial {

struct FileStamp {
  bool exists = false;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;  // since the epoch
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of the named file, looked up as the files are opened (a plain name in the
// current directory, without regard to the case of its letters when no entry has that
// very name); one that does not exist when it cannot be found.
FileStamp StampOfFile(const std::string& name);

}  // namespace voradial
