// A file to be read through to its end by a command-line run: a named file or standard
// input, with the host's own words for what went wrong with it.
#pragma once

#include <memory>
#include <string>

#include "runtime/block_file.hpp"

namespace voradial {

// A file open for reading, which keeps the host's error code of a failed read.
class InputFile : public BlockFile {
 public:
  // The host's error code (errno) of the last failed read or open, or 0.
  virtual int LastError() const = 0;
};

// The name that stands for standard input.
inline constexpr char kStandardInputName[] = "-";

struct OpenedInput {
  std::unique_ptr<InputFile> file;  // null when it cannot be opened
  int error = 0;                    // then the host's error code
  std::string name;                 // the name as it is on disk (another case found), or as given
};

// Opens kStandardInputName as standard input (never closed); any other name as HostFiles opens it:
// a plain name in the current directory, without regard to letter case when no entry has that very
// name. A directory is refused (EISDIR).
OpenedInput OpenInputFile(const std::string& name);

// Whether the two names (kStandardInputName among them) name one and the same file, so
// that reading it twice would read a stream twice or split it.
bool NameTheSameFile(const std::string& first, const std::string& second);

}  // namespace voradial
