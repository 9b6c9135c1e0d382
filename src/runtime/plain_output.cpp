/*
 * Writes bytes into screen cells at a private cursor, which starts from the screen's own and then
 * advances separately, scrolling at the bottom row.
 */
#include "runtime/plain_output.hpp"

#include <algorithm>
#include <utility>

#include "runtime/control_codes.hpp"

namespace voradial {

PlainOutput::PlainOutput(TextScreen& screen) : screen_(screen) {
  screen_.BeforeScreenOperation();
  row_ = screen_.Row();
  column_ = std::min(screen_.Column(), TextScreen::kColumns);
}

void PlainOutput::LineFeed() {
  if (row_ < TextScreen::kRows) {
    ++row_;
  } else {
    screen_.ScrollWholeScreen();
  }
}

void PlainOutput::Write(std::uint8_t byte) {
  // Every byte clears the flag, so CR, "A", LF is no line break to FollowLineBreak.
  const bool after_carriage_return = std::exchange(after_carriage_return_, false);
  switch (byte) {
    case control::kEnter:
      column_ = 1;
      after_carriage_return_ = true;
      break;
    case control::kLineFeed:
      if (after_carriage_return) screen_.FollowLineBreak();
      LineFeed();
      break;
    case control::kBell:
      screen_.WriteChar(control::kBell);
      break;
    default:
      screen_.PutCode(row_, column_, byte);
      // Wraps at once: a byte in column 80 of row 25 already scrolls the screen.
      if (++column_ > TextScreen::kColumns) {
        column_ = 1;
        LineFeed();
      }
      break;
  }
}

}  // namespace voradial
