// Plain output, as the error report is written on a console that is a terminal: not text
// of the screen but bytes that the console shows at a cursor of their own.
#pragma once

#include <cstdint>

#include "runtime/text_screen.hpp"

namespace voradial {

// The cursor starts at the screen's cursor (column 80 for the pending line end). Each
// byte lands in the cell under it, keeping that cell's colours; CR goes to column 1, LF
// one row down, scrolling the whole screen (row 25 included) from the bottom row; the
// right edge wraps; BEL rings. A line break (CR then LF) also moves the screen's cursor
// as the report needs: to column 1 of the next row, or to row 24 from rows 24 and 25,
// without scrolling anything.
class PlainOutput {
 public:
  explicit PlainOutput(TextScreen& screen);

  void Write(std::uint8_t byte);

  int Row() const { return row_; }
  int Column() const { return column_; }

 private:
  void LineFeed();

  TextScreen& screen_;
  int row_ = 1;
  int column_ = 1;
  bool after_carriage_return_ = false;
};

}  // namespace voradial
