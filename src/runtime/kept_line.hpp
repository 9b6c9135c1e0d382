// A line handed out by a line reader that has to stay readable while the reader reads on.
#pragma once

#include <string_view>

#include "runtime/text.hpp"

namespace voradial {

class LineReader;

// Holds a view of a line. While the handle is kept by a reader (LineReader::Keep), the
// reader copies the line into the handle before it reuses the storage the view points
// into, so View() keeps showing the same text. The tie ends when either the handle or
// the reader ends, or at Release.
class KeptLine {
 public:
  KeptLine() = default;
  ~KeptLine();
  KeptLine(const KeptLine&) = delete;
  KeptLine& operator=(const KeptLine&) = delete;

  // Holds a line just delivered by the reader that keeps this handle.
  void Hold(std::string_view line) { view_ = line; }
  // The line held; empty when none.
  std::string_view View() const { return view_; }
  // Ends the tie to the reader, copying the line so that it stays readable.
  void Release();

 private:
  friend class LineReader;
  // Copies the line into the handle's own storage, unless it is already there. Throws
  // std::bad_alloc when no storage is left.
  void Save();

  std::string_view view_;
  Text saved_;
  LineReader* reader_ = nullptr;
};

}  // namespace voradial
