/*
 * Builds the index in one pass over channel 1, handing each line to the builder with its number,
 * and finishes it only after the channels are closed.
 */
#include "app/directory_index_load.hpp"

#include "app/call_places.hpp"

namespace voradial {

DirectoryIndex LoadDirectoryIndex(Runtime& runtime, const Text& file_name) {
  DirectoryIndex::Builder builder;
  runtime.OpenInput(1, file_name, place::kIndexOpen);
  while (!runtime.AtEndOfFile(1, place::kIndexAtEnd)) {
    const std::string_view line = runtime.ReadLine(1, place::kIndexRead);
    builder.TakeLine(line, runtime.LineNumber(1, place::kIndexLineNumber));
  }
  runtime.CloseAll(place::kIndexClose);
  return std::move(builder).Finish();
}

}  // namespace voradial
