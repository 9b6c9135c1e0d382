// Shows the text screen on the user's terminal: works out the bytes that make the
// terminal show what the screen holds, sending only what changed since last time.
// Pure: it writes into a string and never touches the terminal itself.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/glyphs.hpp"
#include "platform/sequence_table.hpp"
#include "platform/terminal_caps.hpp"
#include "runtime/text.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {

// Keeps a copy of what the terminal shows (cells, cursor, colours, scroll region, cursor
// visibility and shape), all unknown at first. Each Render compares the screen with that
// copy: scrolls of the screen become scrolls of the terminal, and every row that differs
// is sent as one run of cells from its first to its last changed cell. Autowrap stays
// off, so the terminal never wraps or scrolls on its own; every scroll is the screen's.
//
// A terminal larger than the screen shows it at its top left; a smaller one shows the
// part that fits, and without 25 rows the screen's scrolls are drawn row by row.
//
// Cells it does not know yet are drawn in full: the first Render belongs after the
// program's first screen operation, which sets the whole screen anyway. After that it
// looks only at the rows the screen has changed, so one Renderer draws one screen: a
// screen drawn by another renderer meanwhile must be Invalidated first.
class Renderer {
 public:
  Renderer(TerminalCaps caps, Glyphs glyphs);

  // The terminal's size; the next Render draws everything again.
  void SetSize(int rows, int columns);
  // Forgets what the terminal shows, so that the next Render draws everything again.
  void Invalidate();
  // What to send once at start: autowrap off. Nothing that clears or moves anything.
  Text StartSequence();
  // Once, before the first drawing: line feeds from the terminal's cursor down to its
  // bottom row, which scroll every row above the cursor, what the user had on the screen,
  // into the terminal's scrollback. Empty afterwards. Render begins with it.
  Text KeepUserScreen();
  // Appends to out what makes the terminal show the screen, and marks the screen shown.
  void Render(TextScreen& screen, std::string& out);
  // What to send at the end: the whole terminal as scroll region, attributes reset,
  // autowrap on, the cursor at the screen's cursor, visible in the normal shape. No cell
  // changes. Everything counts as unknown afterwards.
  Text EndSequence(const TextScreen& screen);
  // Restores the terminal's modes without knowing the screen, for an end by signal:
  // scroll region, attributes, autowrap, cursor visible and in its normal shape. Prepared
  // in advance; it changes with SetSize only.
  Text RestoreSequence() const;

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  const TerminalCaps& Caps() const { return caps_; }

 private:
  struct Pen {
    int foreground = 7;  // PC colours
    int background = 0;
    bool blink = false;
    bool operator==(const Pen&) const = default;
  };
  // The pen as the terminal sees it.
  struct TerminalPen {
    int foreground = 7;  // the terminal's colour numbers
    int background = 0;
    bool bold = false;
    bool blink = false;
  };
  enum class Visibility { kUnknown, kHidden, kShown };

  static constexpr int kCells = TextScreen::kRows * TextScreen::kColumns;
  static constexpr int kMostBellsPerRender = 8;
  static Pen PenOf(const ScreenCell& cell) {
    return Pen{cell.foreground & 15, cell.background & 7, cell.blink};
  }

  // The sequences of the tables below.
  void AppendCursorAddress(int row, int column, std::string& out) const;
  std::size_t CursorAddressSize(int row, int column) const;
  const Text& ColumnAddress(int column) const;
  const Text& RowAddress(int row) const;
  const Text& RightBy(int count) const;
  const Text& LeftBy(int count) const;
  const Text& ForegroundOf(int colour) const;
  const Text& BackgroundOf(int colour) const;

  TerminalPen TerminalPenOf(const Pen& pen) const;
  bool ErasesExactly(const Pen& pen) const;
  void Prepare();
  void DoScrolls(const TextScreen& screen, const std::vector<ScreenScroll>& scrolls,
                 std::string& out);
  void DrawRows(const TextScreen& screen, std::string& out);
  void EraseOutside(std::string& out);
  void PlaceCursor(const TextScreen& screen, std::string& out);
  void SetPen(const Pen& pen, std::string& out);
  void MoveTo(int row, int column, std::string& out);
  void AppendSameRowMove(int row, int from, int to, std::string& candidate) const;
  void SetRegion(int top, int bottom, std::string& out);
  ScreenCell& Shown(int row, int column) { return shown_[Index(row, column)]; }
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * TextScreen::kColumns + (column - 1));
  }

  TerminalCaps caps_;
  Glyphs glyphs_;
  int rows_ = TextScreen::kRows;
  int columns_ = TextScreen::kColumns;

  // Sequences worked out once, when first needed.
  bool ansi_address_ = false;
  SequenceTable<kCells> cursor_to_;
  SequenceTable<TextScreen::kColumns + 1> column_to_;
  SequenceTable<TextScreen::kRows + 1> row_to_;
  SequenceTable<TextScreen::kColumns + 1> right_;
  SequenceTable<TextScreen::kColumns + 1> left_;
  SequenceTable<16> foreground_;
  SequenceTable<8> background_;
  Text viewport_region_;

  // What the terminal shows; a cell that is not known holds an impossible colour.
  std::array<ScreenCell, kCells> shown_;
  int cursor_row_ = 0;  // 0: not known
  int cursor_column_ = 0;
  Pen pen_;
  bool pen_known_ = false;
  int region_top_ = 0;  // 0: not known
  int region_bottom_ = 0;
  Visibility visibility_ = Visibility::kUnknown;
  bool shape_known_ = false;
  CursorShape shape_ = CursorShape::kUnderline;
  bool modes_pending_ = true;        // autowrap off still to be sent
  bool user_screen_pending_ = true;  // the user's screen still to go into the scrollback
  bool outside_pending_ = true;      // the terminal's cells beyond the screen still to be erased
  // Whether every row was compared at the last drawing, so that only the rows the screen
  // has changed since need to be looked at.
  bool rows_known_ = false;
};

}  // namespace voradial
