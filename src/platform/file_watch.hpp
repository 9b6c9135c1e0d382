// Word from the host that a file in a directory may have changed: written and closed,
// moved or renamed onto its name, removed, its attributes changed.
#pragma once

#include <string>

namespace voradial {

class FileWatch {
 public:
  // Watches the entries of the current directory for the name (found without regard to
  // the case of the letters A to Z, as the files are opened); a name with a "/" watches
  // its own directory.
  explicit FileWatch(const std::string& name);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // The non-blocking descriptor that is readable while events wait; -1 when the host
  // gave none (then a periodic look at the file is all there is).
  int Descriptor() const { return descriptor_; }
  // Reads every event waiting; true when one concerns the name (or events were lost).
  bool TakeEvents();

 private:
  int descriptor_ = -1;
  std::string name_;
};

}  // namespace voradial
