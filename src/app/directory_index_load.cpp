#include "app/directory_index_load.hpp"

#include "app/call_places.hpp"
#include "runtime/line_reader.hpp"

namespace voradial {

namespace {

// The index of the file's lines up to a line too long to be read, where `cut` is given
// the failure; every other failure fails.
DirectoryIndex IndexUpToLongLine(BlockFile& file, CallSite site,
                                 std::optional<RunTimeFailure>& cut) {
  LineReader reader(file);
  DirectoryIndex::Builder builder;
  try {
    while (!reader.AtEnd(site)) {
      // The reader numbers its lines as the index does: the index need not count again.
      const std::string_view line = reader.ReadLine(site);
      builder.TakeLine(line, reader.LineNumber());
    }
  } catch (const RunTimeFailure& failure) {
    if (failure.Line() == 0) throw;
    cut = failure;
  }
  return std::move(builder).Finish();
}

}  // namespace

DirectoryIndex IndexOfFile(BlockFile& file, CallSite site) {
  std::optional<RunTimeFailure> cut;
  DirectoryIndex index = IndexUpToLongLine(file, site, cut);
  if (cut) throw *cut;
  return index;
}

DirectoryIndex LoadDirectoryIndex(FileOpener& files, const Text& file_name) {
  std::optional<RunTimeFailure> cut;
  DirectoryIndex index = LoadDirectoryIndexUpToLongLine(files, cut, file_name);
  if (cut) throw *cut;
  return index;
}

DirectoryIndex LoadDirectoryIndexUpToLongLine(FileOpener& files, std::optional<RunTimeFailure>& cut,
                                              const Text& file_name) {
  const std::unique_ptr<BlockFile> file = files.OpenForReading(file_name, place::kIndexOpen);
  DirectoryIndex index = IndexUpToLongLine(*file, place::kIndexRead, cut);
  file->Close(place::kIndexClose);
  return index;
}

}  // namespace voradial
