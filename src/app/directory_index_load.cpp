#include "app/directory_index_load.hpp"

#include "app/call_places.hpp"
#include "runtime/line_reader.hpp"

namespace voradial {

DirectoryIndex IndexOfFile(BlockFile& file, CallSite site) {
  LineReader reader(file);
  DirectoryIndex::Builder builder;
  while (!reader.AtEnd(site)) {
    // The reader numbers its lines as the index does: the index need not count again.
    const std::string_view line = reader.ReadLine(site);
    builder.TakeLine(line, reader.LineNumber());
  }
  return std::move(builder).Finish();
}

DirectoryIndex LoadDirectoryIndex(FileOpener& files, const Text& file_name) {
  const std::unique_ptr<BlockFile> file = files.OpenForReading(file_name, place::kIndexOpen);
  DirectoryIndex index = IndexOfFile(*file, place::kIndexRead);
  file->Close(place::kIndexClose);
  return index;
}

}  // namespace voradial
