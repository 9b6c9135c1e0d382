// The indexes of the two files that --diff compares, read one after the other or at once.
#pragma once

#include <string>
#include <utility>

#include "directory/directory_index.hpp"
#include "runtime/call_site.hpp"

namespace voradial {

// The index of one file named on the command line (kStandardInputName for standard
// input), or the message saying why it cannot be read.
struct LoadedIndex {
  DirectoryIndex index;
  std::string problem;  // empty when the file was read
};

// The index of one file, read through the line reader (failing reads at site).
LoadedIndex LoadIndex(const std::string& name, CallSite site);

// How LoadBothIndexes goes about it; the indexes and problems are the same either way.
struct DiffLoadPlan {
  // The new file read on a thread of its own while the old one is read. On two cores
  // that halves the time; on one it costs nothing measurable (threads_bench).
  bool second_thread = true;
};

// The indexes of the old and the new file, read through the line reader (failing reads
// at site): at once, where the plan asks for it and a thread can be had, unless both are
// standard input, which is read for the old one first; else one after the other.
std::pair<LoadedIndex, LoadedIndex> LoadBothIndexes(const std::string& old_name,
                                                    const std::string& new_name, CallSite site,
                                                    DiffLoadPlan plan = {});

}  // namespace voradial
