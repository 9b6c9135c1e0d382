// The text screen: 25 rows of 80 cells with one cursor, and the operations the program
// draws with. A pure model: the renderer shows it on the terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/call_site.hpp"
#include "runtime/text.hpp"

namespace voradial {

// One character cell: a code-page-437 code with its colours.
struct ScreenCell {
  std::uint8_t code = 32;
  std::uint8_t foreground = 7;  // 0 to 15
  std::uint8_t background = 0;  // 0 to 7
  bool blink = false;
  bool operator==(const ScreenCell&) const = default;
};

// A block of rows that moved up, recorded so that the renderer can scroll the terminal
// instead of drawing the rows again. Rows are counted from 1.
struct ScreenScroll {
  int top;
  int bottom;
  int count;
  bool operator==(const ScreenScroll&) const = default;
};

// How the terminal cursor shows while the number entry waits for a key.
enum class CursorShape { kUnderline, kHalfBlock };

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kViewportRows = 24;   // rows 1 to 24 scroll; row 25 never does
  static constexpr int kPendingColumn = 81;  // the pending line end

  // The screen as the terminal shows it at start: the cursor where the terminal's
  // cursor stands (rows 1 to 25, columns 1 to 80).
  explicit TextScreen(int start_row = 1, int start_column = 1);

  // The operations the application draws with. Bad arguments end the program with
  // "Illegal function call" (5), naming the caller's place; nothing changes then.
  void SetColor(int foreground, int background, CallSite site = kRunTimePlace);
  void ClearScreen();
  void Locate(int row, int column, CallSite site = kRunTimePlace);
  void PrintText(std::string_view text, bool end_line);
  void PrintNumber(float value);
  int CursorColumn() const;
  int CursorRow() const;

  // Shows or carries out one character at the cursor.
  void WriteChar(std::uint8_t code);
  // Flips the key line of row 25 and redraws that row.
  void ToggleKeyLine();

  // For the line editor: one place back in reading order, no cell changes.
  void StepBack();

  // The cursor as it stands, column 81 being the pending line end.
  int Row() const { return row_; }
  int Column() const { return column_; }
  bool KeyLineOn() const { return key_line_on_; }
  int CurrentForeground() const { return foreground_; }
  int CurrentBackground() const { return background_; }
  const ScreenCell& Cell(int row, int column) const { return cells_[Index(row, column)]; }

  // For output that is not text of this screen but bytes shown at a cursor of their own
  // (PlainOutput, which the error report writes with):
  // Carries out what waits for the first operation: the scroll that makes room for a
  // cursor that started on row 25.
  void BeforeScreenOperation();
  // Puts a code into a cell, keeping the cell's colours.
  void PutCode(int row, int column, std::uint8_t code);
  // Scrolls every row up by one, row 25 included; the bottom row comes in blank in the
  // current colours.
  void ScrollWholeScreen();
  // Moves the cursor as a line break of that output does: to column 1 of the next row,
  // or of row 24 from rows 24 and 25, without scrolling anything.
  void FollowLineBreak();

  // The terminal cursor: hidden, except while the number entry waits for a key.
  void ShowCursor(CursorShape shape);
  void HideCursor();
  bool CursorVisible() const { return cursor_visible_; }
  CursorShape Shape() const { return cursor_shape_; }

  // Changes since the renderer last looked: rows moved up, bells rung, whether any cell,
  // the cursor or its visibility changed, and which rows hold changed cells.
  std::vector<ScreenScroll> TakeScrolls();
  int TakeBells();
  bool Changed() const { return changed_; }
  bool RowChanged(int row) const { return ((changed_rows_ >> (row - 1)) & 1) != 0; }
  void MarkShown() {
    changed_ = false;
    changed_rows_ = 0;
  }

 private:
  static int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }

  ScreenCell CurrentCell(std::uint8_t code) const;
  void Show(std::uint8_t code);
  void LineEnd();
  void ScrollUp(int top, int bottom, ScreenCell blank);
  void DrawRow25();
  void PrintItem(std::string_view text);
  void MarkRows(int first, int last);

  std::array<ScreenCell, kRows * kColumns> cells_{};
  int foreground_ = 7;  // 0 to 31; 16 and more blink
  int background_ = 0;  // 0 to 15
  int row_ = 1;
  int column_ = 1;
  bool key_line_on_ = false;
  bool start_scroll_pending_ = false;  // the cursor started on row 25
  bool cursor_visible_ = false;
  CursorShape cursor_shape_ = CursorShape::kUnderline;
  std::vector<ScreenScroll> scrolls_;
  int bells_ = 0;
  bool changed_ = true;
  std::uint32_t changed_rows_ = (std::uint32_t{1} << kRows) - 1;  // bit row - 1
};

}  // namespace voradial
