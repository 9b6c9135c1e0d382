// The index of a directory file's search answers, built from the file as the search
// reads it.
#pragma once

#include <optional>

#include "app/directory_file_name.hpp"
#include "directory/directory_index.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Reads the named file (the directory file the search reads, unless told otherwise) on
// channel 1 from its first line to its end, through the run-time's channel (so its line
// rules: NUL bytes dropped, the data ending at a Ctrl-Z, a carriage return ending a
// line), and gives the index of its lines. The name is opened as the host's files open
// it: a plain name in the current directory, found without regard to the case of its
// letters when no entry has that very name; a name with a "/" as the path given.
// Channel 1 must be closed; every channel is closed afterwards. A file that cannot be
// read fails as the search fails (RunTimeFailure).
DirectoryIndex LoadDirectoryIndex(Runtime& runtime,
                                  const Text& file_name = Text(kDirectoryFileName));

// The same, but a line too long to be read (RunTimeFailure::Line) ends the reading there
// instead of failing: the index holds the answers of the lines before it, which are the
// search's own (the search stops before that line where it finds them, and fails there
// where it does not), and `cut` the failure. Every other failure fails as above.
DirectoryIndex LoadDirectoryIndexUpToLongLine(Runtime& runtime, std::optional<RunTimeFailure>& cut,
                                              const Text& file_name = Text(kDirectoryFileName));

}  // namespace voradial
