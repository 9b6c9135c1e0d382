/*
 * Keeps the text screen as an array of cells with a cursor and current colours, and notes what has
 * changed for whoever shows it. Printed text goes from PrintItem through WriteChar, which acts on
 * control codes and passes other codes to Show. A full row leaves the cursor at kPendingColumn,
 * and the line ends only when more is written. Changed rows, scrolls and bells gather until they
 * are collected, so each alteration of the cells has to mark its rows.
 */
#include "runtime/text_screen.hpp"

#include <algorithm>
#include <utility>

#include "runtime/control_codes.hpp"
#include "runtime/number_text.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

using control::kBlank;
constexpr int kKeyLineRow = TextScreen::kRows;
constexpr int kKeyFieldWidth = 8;
constexpr int kFunctionKeys = 10;
constexpr int kMaxForeground = 31;
constexpr int kMaxBackground = 15;
constexpr int kTabWidth = 8;

// Tab stops: every 8 columns from column 9, and the pending line end.
bool IsTabStop(int column) { return column > 1 && (column - 1) % kTabWidth == 0; }

// The cell of a code in given colours, as the screen keeps it.
ScreenCell MakeCell(std::uint8_t code, int foreground, int background) {
  // A foreground from 16 up is the colour 16 lower, blinking: 20 becomes colour 4 with blink.
  // Backgrounds repeat after 8, so 12 also becomes 4.
  ScreenCell cell;
  cell.code = code;
  cell.foreground = static_cast<std::uint8_t>(foreground % 16);
  cell.background = static_cast<std::uint8_t>(background % 8);
  cell.blink = foreground >= 16;
  return cell;
}

}  // namespace

TextScreen::TextScreen(int start_row, int start_column) {
  row_ = std::clamp(start_row, 1, kRows);
  column_ = std::clamp(start_column, 1, kColumns);
  if (row_ == kRows) {
    // Text never stands on row 25 by itself: the viewport makes room at its bottom row.
    row_ = kViewportRows;
    start_scroll_pending_ = true;
  }
}

ScreenCell TextScreen::CurrentCell(std::uint8_t code) const {
  return MakeCell(code, foreground_, background_);
}

void TextScreen::BeforeScreenOperation() {
  if (!start_scroll_pending_) return;
  // The scroll is owed once, by the first operation that touches the screen. Its blank row has
  // fixed colours, 7 on 0, whatever the program has set.
  start_scroll_pending_ = false;
  ScrollUp(1, kViewportRows, MakeCell(kBlank, 7, 0));
}

void TextScreen::SetColor(int foreground, int background, CallSite site) {
  // The check precedes every change, so a refused call leaves the screen and its colours as they
  // were.
  if (foreground < 0 || foreground > kMaxForeground || background < 0 ||
      background > kMaxBackground) {
    Fail(error::kIllegalFunctionCall, site);
  }
  BeforeScreenOperation();
  foreground_ = foreground;
  background_ = background;
}

void TextScreen::ClearScreen() {
  BeforeScreenOperation();
  const ScreenCell blank = CurrentCell(kBlank);
  std::fill(cells_.begin(), cells_.begin() + Index(kKeyLineRow, 1), blank);
  // Row 25 is left out of the fill above and redrawn here, so that a key line which is on survives
  // the clearing in the new colours.
  DrawRow25();
  row_ = 1;
  column_ = 1;
  // Every row is drawn afresh, so earlier scrolls need not be shown.
  scrolls_.clear();
  MarkRows(1, kRows);
}

void TextScreen::Locate(int row, int column, CallSite site) {
  // Row 25 can be reached only while the key line is off.
  if (row < 1 || row > kRows || (row == kKeyLineRow && key_line_on_) || column < 1 ||
      column > kColumns) {
    Fail(error::kIllegalFunctionCall, site);
  }
  BeforeScreenOperation();
  if (row_ != row || column_ != column) changed_ = true;
  row_ = row;
  column_ = column;
}

void TextScreen::PrintItem(std::string_view text) {
  if (text.empty()) return;
  BeforeScreenOperation();
  const int free_cells = kPendingColumn - column_;
  // An item that does not fit starts on the next row unless it already stands in column 1, where
  // it simply wraps. With three cells left, four bytes move down, while three stay and leave the
  // line end pending. Control codes count as cells here.
  if (static_cast<std::size_t>(free_cells) < text.size() && column_ != 1) LineEnd();
  for (const char character : text) WriteChar(static_cast<std::uint8_t>(character));
}

void TextScreen::PrintText(std::string_view text, bool end_line) {
  PrintItem(text);
  // After a row filled exactly, this carries out the pending line end itself, so no empty row
  // follows.
  if (end_line) WriteChar(control::kEnter);
}

// The blank is part of the item and counts when its fit is judged.
void TextScreen::PrintNumber(float value) { PrintItem(NumberText(value) + " "); }

int TextScreen::CursorColumn() const { return column_ == kPendingColumn ? 1 : column_; }

int TextScreen::CursorRow() const {
  if (column_ != kPendingColumn) return row_;
  // A pending line end is reported where the next character will appear; on the bottom row that is
  // the same row, since the text will scroll.
  return row_ < kViewportRows ? row_ + 1 : kViewportRows;
}

void TextScreen::Show(std::uint8_t code) {
  // The owed line end is carried out first; without it the cell index would run past the row.
  if (column_ == kPendingColumn) LineEnd();
  cells_[Index(row_, column_)] = CurrentCell(code);
  ++column_;
  MarkRows(row_, row_);
}

void TextScreen::LineEnd() {
  if (row_ < kViewportRows) {
    ++row_;
  } else {
    // Reached from row 25 too: the viewport scrolls and the cursor returns to its bottom row.
    ScrollUp(1, kViewportRows, CurrentCell(kBlank));
    row_ = kViewportRows;
  }
  column_ = 1;
  changed_ = true;
}

void TextScreen::ScrollUp(int top, int bottom, ScreenCell blank) {
  const auto first = cells_.begin() + Index(top, 1);
  const auto last = cells_.begin() + Index(bottom, 1);  // the first cell of the bottom row
  // The ranges overlap, which std::copy allows because the destination begins before the source.
  std::copy(first + kColumns, last + kColumns, first);
  std::fill(last, last + kColumns, blank);
  // Repeated scrolls of the same rows are joined into one entry; a different region starts a new
  // one, which keeps their order.
  if (!scrolls_.empty() && scrolls_.back().top == top && scrolls_.back().bottom == bottom) {
    ++scrolls_.back().count;
  } else {
    scrolls_.push_back(ScreenScroll{top, bottom, 1});
  }
  MarkRows(top, bottom);
}

void TextScreen::WriteChar(std::uint8_t code) {
  BeforeScreenOperation();
  const bool in_viewport = row_ <= kViewportRows;
  const int old_row = row_;
  const int old_column = column_;
  switch (code) {
    case control::kBell:
      ++bells_;
      changed_ = true;  // a bell waits to be sounded
      return;
    case control::kTab:
      // At least one blank is written, even from a tab stop: column 9 goes on to 17.
      do {
        Show(kBlank);
      } while (!IsTabStop(column_));
      return;
    case control::kLineFeed:
    case control::kEnter:
      LineEnd();
      return;
    case control::kCtrlK:  // home
      row_ = 1;
      column_ = 1;
      break;
    case control::kCtrlL:  // form feed
      ClearScreen();
      return;
    case control::kCtrlBackslash:  // right
      // In the last column the cursor wraps to the next row, but on the viewport's bottom row it
      // stays put.
      if (column_ < kColumns) {
        ++column_;
      } else if (row_ < kViewportRows) {
        ++row_;
        column_ = 1;
      }
      break;
    case control::kCtrlRightBracket:  // left
      if (column_ > 1) {
        // From a pending line end this returns to the last column of the same row.
        --column_;
      } else if (in_viewport && row_ > 1) {
        --row_;
        column_ = kColumns;
      }
      break;
    case control::kCtrlCaret:  // up
      // On row 25 the cursor does not move up into the viewport.
      if (in_viewport && row_ > 1) --row_;
      break;
    case control::kCtrlUnderscore:  // down
      if (row_ < kViewportRows) ++row_;
      break;
    default:
      Show(code);
      return;
  }
  if (row_ != old_row || column_ != old_column) changed_ = true;
}

void TextScreen::DrawRow25() {
  const ScreenCell blank = CurrentCell(kBlank);
  std::fill(cells_.begin() + Index(kKeyLineRow, 1), cells_.end(), blank);
  if (key_line_on_) {
    for (int key = 1; key <= kFunctionKeys; ++key) {
      const Text number = std::to_string(key);
      // Fields start at columns 1, 9 and so on to 73; the 10 takes columns 73 and 74.
      const int column = 1 + (key - 1) * kKeyFieldWidth;
      for (std::size_t at = 0; at < number.size(); ++at) {
        cells_[Index(kKeyLineRow, column + static_cast<int>(at))] =
            CurrentCell(static_cast<std::uint8_t>(number[at]));
      }
    }
  }
  MarkRows(kKeyLineRow, kKeyLineRow);
}

void TextScreen::ToggleKeyLine() {
  key_line_on_ = !key_line_on_;
  DrawRow25();
}

void TextScreen::StepBack() {
  const int old_row = row_;
  const int old_column = column_;
  if (column_ > 1) {
    // Unlike the cursor-left code, this also steps from the start of row 25 to the row above. At
    // row 1, column 1 it does nothing.
    column_ = std::min(column_ - 1, kColumns);
  } else if (row_ > 1) {
    --row_;
    column_ = kColumns;
  }
  if (row_ != old_row || column_ != old_column) changed_ = true;
}

void TextScreen::PutCode(int row, int column, std::uint8_t code) {
  // Only the code is replaced; the cell keeps its colours and the cursor its place.
  cells_[Index(row, column)].code = code;
  MarkRows(row, row);
}

// Takes row 25 along, key line included, and leaves the cursor where it is.
void TextScreen::ScrollWholeScreen() { ScrollUp(1, kRows, CurrentCell(kBlank)); }

void TextScreen::FollowLineBreak() {
  // Moves the cursor only; on the viewport's bottom row it stays there and nothing scrolls.
  row_ = std::min(row_ + 1, kViewportRows);
  column_ = 1;
  changed_ = true;
}

void TextScreen::ShowCursor(CursorShape shape) {
  // Asking for the cursor already shown notes no change.
  if (!cursor_visible_ || cursor_shape_ != shape) changed_ = true;
  cursor_visible_ = true;
  cursor_shape_ = shape;
}

void TextScreen::HideCursor() {
  if (cursor_visible_) changed_ = true;
  cursor_visible_ = false;
}

// Rows 3 to 5 give 31 & ~3 = 28, which is bits 2 to 4. Marks are added to those already set.
void TextScreen::MarkRows(int first, int last) {
  // Bits first - 1 to last - 1.
  changed_rows_ |= ((std::uint32_t{1} << last) - 1) & ~((std::uint32_t{1} << (first - 1)) - 1);
  changed_ = true;
}

// Handing the list over empties it, so a scroll is delivered once; TakeBells does the same with
// its count.
std::vector<ScreenScroll> TextScreen::TakeScrolls() { return std::exchange(scrolls_, {}); }

int TextScreen::TakeBells() { return std::exchange(bells_, 0); }

}  // namespace voradial
