// The index of a directory file's search answers, built from the file as the search
// reads it: the one way every question that answers from an index builds it.
#pragma once

#include <optional>

#include "app/directory_file_name.hpp"
#include "directory/directory_index.hpp"
#include "runtime/block_file.hpp"
#include "runtime/call_site.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Reads the file from where it stands to its end through the line reader (so by the
// search's line rules: NUL bytes dropped, the data ending at a Ctrl-Z, a carriage return
// ending a line) and gives the index of its lines. A failing read, or a line too long
// for the reader, fails as the search fails (RunTimeFailure, at site).
DirectoryIndex IndexOfFile(BlockFile& file, CallSite site);

// Opens the named file through files (the directory file the search reads, unless told
// otherwise) as the search opens it, indexes it and closes it. A file that cannot be
// opened or read fails as the search fails (RunTimeFailure).
DirectoryIndex LoadDirectoryIndex(FileOpener& files,
                                  const Text& file_name = Text(kDirectoryFileName));

// The same, but a line too long to be read (RunTimeFailure::Line) ends the reading there
// instead of failing: the index holds the answers of the lines before it, which are the
// search's own (the search stops before that line where it finds them, and fails there
// where it does not), and `cut` the failure. Every other failure fails as above.
DirectoryIndex LoadDirectoryIndexUpToLongLine(FileOpener& files, std::optional<RunTimeFailure>& cut,
                                              const Text& file_name = Text(kDirectoryFileName));

}  // namespace voradial
