/*
 * Loads the indexes of two files, side by side or in turn. LoadIndex turns a failed open or read
 * into a problem text instead of letting the RunTimeFailure out, so LoadBothIndexes can return
 * both results and leave the choice of message to its caller.
 */
#include "run/diff_indexes.hpp"

#include <future>
#include <system_error>

#include "app/directory_index_load.hpp"
#include "platform/file_failure_message.hpp"
#include "platform/input_file.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

LoadedIndex LoadIndex(const std::string& name, CallSite site) {
  LoadedIndex loaded;
  OpenedInput input = OpenInputFile(name);
  if (!input.file) {
    loaded.problem = FileFailureMessage(name, input.error);
    return loaded;
  }
  try {
    loaded.index = IndexOfFile(*input.file, site);
  } catch (const RunTimeFailure& failure) {
    // A host error kept by the file takes precedence; the failure itself is described only when
    // LastError() is 0.
    loaded.problem = input.file->LastError() != 0
                         ? FileFailureMessage(name, input.file->LastError())
                         : FileFailureMessage(name, failure);
  }
  return loaded;
}

std::pair<LoadedIndex, LoadedIndex> LoadBothIndexes(const std::string& old_name,
                                                    const std::string& new_name, CallSite site,
                                                    DiffLoadPlan plan) {
  if (plan.second_thread && (old_name != kStandardInputName || new_name != kStandardInputName)) {
    std::future<LoadedIndex> new_load;
    try {
      // When no thread can be started, async throws and new_load stays invalid, which leads to the
      // loads in turn below.
      new_load = std::async(std::launch::async, LoadIndex, new_name, site);
    } catch (const std::system_error&) {
      // No thread to be had: one after the other.
    }
    if (new_load.valid()) {
      LoadedIndex old_index = LoadIndex(old_name, site);
      return {std::move(old_index), new_load.get()};
    }
  }
  // A statement of its own, so the old file is read to its end before the new one is opened.
  LoadedIndex old_index = LoadIndex(old_name, site);
  return {std::move(old_index), LoadIndex(new_name, site)};
}

}  // namespace voradial
