#include "app/directory_index_load.hpp"

#include "app/call_places.hpp"

namespace voradial {

DirectoryIndex LoadDirectoryIndex(Runtime& runtime, const Text& file_name) {
  std::optional<RunTimeFailure> cut;
  DirectoryIndex index = LoadDirectoryIndexUpToLongLine(runtime, cut, file_name);
  if (cut) throw *cut;
  return index;
}

DirectoryIndex LoadDirectoryIndexUpToLongLine(Runtime& runtime, std::optional<RunTimeFailure>& cut,
                                              const Text& file_name) {
  DirectoryIndex::Builder builder;
  runtime.OpenInput(1, file_name, place::kIndexOpen);
  try {
    while (!runtime.AtEndOfFile(1, place::kIndexAtEnd)) {
      const std::string_view line = runtime.ReadLine(1, place::kIndexRead);
      builder.TakeLine(line, runtime.LineNumber(1, place::kIndexLineNumber));
    }
  } catch (const RunTimeFailure& failure) {
    if (failure.Line() == 0) throw;
    cut = failure;
  }
  runtime.CloseAll(place::kIndexClose);
  return std::move(builder).Finish();
}

}  // namespace voradial
