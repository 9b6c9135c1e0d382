// Files in memory for in-process tests: a directory of named files, each of which can be
// made to fail a read part-way or its close, with the error number given, and can be
// changed in place while it is open, as another program would change it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/block_file.hpp"
#include "runtime/call_site.hpp"
#include "runtime/text.hpp"

namespace voradial::testing {

class MemoryFiles : public FileOpener {
 public:
  struct Entry {
    Text content;
    int read_failure = 0;             // the error number of the failing read, 0 for none
    std::size_t fail_read_after = 0;  // the bytes delivered before the read fails
    int close_failure = 0;            // the error number of the close, 0 for none
  };

  // A new file of that name; a file open on the old one reads on the old one.
  void Add(const Text& name, Text content) { Add(name, Entry{std::move(content)}); }
  void Add(const Text& name, Entry entry) {
    entries_[name] = std::make_shared<Entry>(std::move(entry));
  }
  // The file's content changed in place: a file open on it reads the new content from
  // where it stands.
  void ChangeInPlace(const Text& name, Text content) {
    entries_.at(name)->content = std::move(content);
  }
  void Remove(const Text& name) { entries_.erase(name); }

  // How often a file was opened, and how many are open now.
  int Opens() const { return opens_; }
  int OpenNow() const { return open_now_; }

  // A name that is not there fails with "File not found" (53).
  std::unique_ptr<BlockFile> OpenForReading(const Text& name, CallSite site) override;

 private:
  std::map<Text, std::shared_ptr<Entry>> entries_;
  int opens_ = 0;
  int open_now_ = 0;
};

// Lines of a directory file, each ended by CR LF.
Text DirectoryLines(const std::vector<std::string>& lines);

}  // namespace voradial::testing
