#include "platform/renderer.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>

#include "runtime/control_codes.hpp"

namespace voradial {

// The renderer's sequences are named as the terminal table names them.
using enum Capability;

namespace {

// The code of a blank cell: what an erase of the terminal leaves behind.
constexpr std::uint8_t kBlankCode = control::kBlank;

// The terminal's colour numbers of the PC colours 0 to 7 (black, blue, green, cyan, red,
// magenta, brown, light grey).
constexpr std::array<int, 8> kTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

// A cell that no terminal shows: compares unequal to every cell of the screen.
constexpr ScreenCell kUnknownCell{0, 0xFF, 0xFF, false};

// Whether two cells are the same, compared as the one word they are: the rows the
// renderer compares are compared cell by cell.
static_assert(sizeof(ScreenCell) == sizeof(std::uint32_t));
bool SameCell(const ScreenCell& a, const ScreenCell& b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Cells that a line of rewritten glyphs may cover as a cursor move.
constexpr int kLongestRewrite = 8;

void AppendNumber(int n, std::string& out) {
  char digits[12];
  int length = 0;
  unsigned value = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  do {
    digits[length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (n < 0) out += '-';
  while (length > 0) out += digits[--length];
}

}  // namespace

Renderer::Renderer(TerminalCaps caps, Glyphs glyphs) : caps_(std::move(caps)), glyphs_(glyphs) {
  // Where terminfo's cursor address is the plain ANSI one, it is written out directly.
  ansi_address_ = caps_.CursorTo(3, 7) == "\033[3;7H";
  viewport_region_ = caps_.ScrollRegion(1, TextScreen::kViewportRows);
  Invalidate();
}

namespace {
int DigitsOf(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}
}  // namespace

void Renderer::AppendCursorAddress(int row, int column, std::string& out) const {
  if (!ansi_address_) {
    out += cursor_to_.Get(Index(row, column), [&] { return caps_.CursorTo(row, column); });
    return;
  }
  // The plain ANSI cursor address may leave out a column of 1.
  out += "\033[";
  AppendNumber(row, out);
  if (column != 1) {
    out += ';';
    AppendNumber(column, out);
  }
  out += 'H';
}

std::size_t Renderer::CursorAddressSize(int row, int column) const {
  if (!ansi_address_)
    return cursor_to_.Get(Index(row, column), [&] { return caps_.CursorTo(row, column); }).size();
  return static_cast<std::size_t>(3 + DigitsOf(row) + (column != 1 ? 1 + DigitsOf(column) : 0));
}

const Text& Renderer::ColumnAddress(int column) const {
  return column_to_.Get(static_cast<std::size_t>(column), [&] { return caps_.ColumnTo(column); });
}

const Text& Renderer::RowAddress(int row) const {
  return row_to_.Get(static_cast<std::size_t>(row), [&] { return caps_.RowTo(row); });
}

const Text& Renderer::RightBy(int count) const {
  return right_.Get(static_cast<std::size_t>(count), [&] { return caps_.Right(count); });
}

const Text& Renderer::LeftBy(int count) const {
  return left_.Get(static_cast<std::size_t>(count), [&] {
    const Text& one_left = caps_.Sequence(kCursorLeft);
    return count == 1 && !one_left.empty() ? one_left : caps_.Left(count);
  });
}

const Text& Renderer::ForegroundOf(int colour) const {
  return foreground_.Get(static_cast<std::size_t>(colour), [&] {
    const int base = kTerminalColour[static_cast<std::size_t>(colour % 8)];
    return caps_.Foreground(caps_.Colours() >= 16 && colour >= 8 ? base + 8 : base);
  });
}

const Text& Renderer::BackgroundOf(int colour) const {
  return background_.Get(static_cast<std::size_t>(colour), [&] {
    return caps_.Background(kTerminalColour[static_cast<std::size_t>(colour)]);
  });
}

void Renderer::SetSize(int rows, int columns) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  Invalidate();
}

void Renderer::Invalidate() {
  shown_.fill(kUnknownCell);
  cursor_row_ = 0;
  cursor_column_ = 0;
  pen_known_ = false;
  region_top_ = 0;
  region_bottom_ = 0;
  visibility_ = Visibility::kUnknown;
  shape_known_ = false;
  modes_pending_ = true;
  outside_pending_ = true;
  rows_known_ = false;
}

void Renderer::EraseOutside(std::string& out) {
  outside_pending_ = false;
  if (rows_ <= TextScreen::kRows && columns_ <= TextScreen::kColumns) return;
  // What the terminal showed beyond the screen's 25 rows and 80 columns goes, in the
  // terminal's own colours.
  out += caps_.Sequence(kResetAttributes);
  pen_known_ = false;
  for (int row = 1; row <= rows_; ++row) {
    const int from = row <= TextScreen::kRows ? TextScreen::kColumns + 1 : 1;
    if (from > columns_) continue;
    out += caps_.CursorTo(row, from);
    out += caps_.Sequence(kEraseLine);
  }
  cursor_row_ = 0;
  cursor_column_ = 0;
}

Text Renderer::StartSequence() {
  modes_pending_ = false;
  return caps_.Sequence(kAutowrapOff);
}

Renderer::TerminalPen Renderer::TerminalPenOf(const Pen& pen) const {
  TerminalPen terminal;
  const int base = kTerminalColour[static_cast<std::size_t>(pen.foreground % 8)];
  if (caps_.Colours() >= 16) {
    terminal.foreground = pen.foreground >= 8 ? base + 8 : base;
  } else {
    terminal.foreground = base;
    terminal.bold = pen.foreground >= 8;
  }
  terminal.background = kTerminalColour[static_cast<std::size_t>(pen.background % 8)];
  terminal.blink = pen.blink;
  return terminal;
}

// Whether an erase made with this pen leaves exactly the blanks of this pen: the
// terminal must fill with the current background, and erases keep neither blink nor
// bold.
bool Renderer::ErasesExactly(const Pen& pen) const {
  if (!caps_.BackColourErase() || caps_.Colours() < 8) return false;
  const TerminalPen terminal = TerminalPenOf(pen);
  return !terminal.bold && !terminal.blink;
}

void Renderer::SetPen(const Pen& pen, std::string& out) {
  if (pen_known_ && pen == pen_) return;
  const TerminalPen want = TerminalPenOf(pen);
  const TerminalPen have = TerminalPenOf(pen_);
  const bool colours = caps_.Colours() >= 8;
  if (caps_.AnsiColours()) {
    // One SGR sequence with just the parts that change.
    std::string parts;
    const auto add = [&parts](int n) {
      if (!parts.empty()) parts += ';';
      AppendNumber(n, parts);
    };
    if (!pen_known_) {
      add(0);
      if (want.bold) add(1);
      if (want.blink) add(5);
    } else {
      if (want.bold != have.bold) add(want.bold ? 1 : 22);
      if (want.blink != have.blink) add(want.blink ? 5 : 25);
    }
    if (!pen_known_ || want.foreground != have.foreground) {
      add(want.foreground >= 8 ? 90 + want.foreground - 8 : 30 + want.foreground);
    }
    if (!pen_known_ || want.background != have.background) add(40 + want.background);
    out += "\033[";
    out += parts;
    out += 'm';
  } else {
    const bool reset = !pen_known_ || (have.bold && !want.bold) || (have.blink && !want.blink);
    if (reset) out += caps_.Sequence(kResetAttributes);
    if (want.bold && (reset || !have.bold)) out += caps_.Sequence(kBold);
    if (want.blink && (reset || !have.blink)) out += caps_.Sequence(kBlink);
    if (colours && (reset || want.foreground != have.foreground))
      out += ForegroundOf(pen.foreground);
    if (colours && (reset || want.background != have.background))
      out += BackgroundOf(pen.background);
  }
  pen_ = pen;
  pen_known_ = true;
}

// Appends the cheapest move along the row from column from (known) to column to.
void Renderer::AppendSameRowMove(int row, int from, int to, std::string& candidate) const {
  if (from == to) return;
  // The options are looked at where they are kept; only the one chosen is copied. None
  // chosen: the cursor address.
  std::string_view best;
  std::size_t best_size = CursorAddressSize(row, to);
  const auto consider = [&](std::string_view option) {
    if (!option.empty() && option.size() < best_size) {
      best = option;
      best_size = option.size();
    }
  };
  std::string made;  // an option put together here
  if (to == 1) consider(caps_.Sequence(kCarriageReturn));
  consider(ColumnAddress(to));
  if (to > from) {
    consider(RightBy(to - from));
    // Writing the glyphs already there again moves the cursor just as well.
    if (pen_known_ && to - from <= kLongestRewrite && to <= TextScreen::kColumns + 1) {
      bool usable = true;
      for (int column = from; column < to && usable; ++column) {
        const ScreenCell& cell = shown_[Index(row, column)];
        usable = column <= TextScreen::kColumns && cell != kUnknownCell && PenOf(cell) == pen_;
        if (usable) made += glyphs_.Of(cell.code);
      }
      if (usable) consider(made);
    }
  } else {
    consider(LeftBy(std::min(from - to, TextScreen::kColumns)));
    if (to > 1 && !RightBy(to - 1).empty()) {
      made = caps_.Sequence(kCarriageReturn) + RightBy(to - 1);
      consider(made);
    }
  }
  if (best.empty()) {
    AppendCursorAddress(row, to, candidate);
  } else {
    candidate += best;
  }
}

void Renderer::MoveTo(int row, int column, std::string& out) {
  if (cursor_row_ == row && cursor_column_ == column) return;
  std::string option;  // a move from where the cursor stands, when that is known
  if (cursor_row_ != 0) {
    if (cursor_row_ == row) {
      AppendSameRowMove(row, cursor_column_, column, option);
    } else if (row == cursor_row_ + 1 && !caps_.Sequence(kCursorDown).empty() &&
               region_bottom_ != 0 && cursor_row_ != region_bottom_ && cursor_row_ < rows_) {
      // A line feed moves one row down while the cursor is above the region's bottom.
      option = caps_.Sequence(kCursorDown);
      AppendSameRowMove(row, cursor_column_, column, option);
    } else if (column == cursor_column_) {
      option = RowAddress(row);
    }
  }
  if (!option.empty() && option.size() < CursorAddressSize(row, column)) {
    out += option;
  } else {
    AppendCursorAddress(row, column, out);
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

void Renderer::SetRegion(int top, int bottom, std::string& out) {
  if (region_top_ == top && region_bottom_ == bottom) return;
  out += top == 1 && bottom == TextScreen::kViewportRows ? viewport_region_
                                                         : caps_.ScrollRegion(top, bottom);
  region_top_ = top;
  region_bottom_ = bottom;
  // Setting the region puts the cursor somewhere the terminal decides.
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void Renderer::DoScrolls(const TextScreen& screen, const std::vector<ScreenScroll>& scrolls,
                         std::string& out) {
  for (const ScreenScroll& scroll : scrolls) {
    const int height = scroll.bottom - scroll.top + 1;
    if (scroll.count <= 0 || height <= 0) continue;
    const bool terminal_can =
        rows_ >= TextScreen::kRows && scroll.bottom <= rows_ && !caps_.ScrollRegion(1, 2).empty();
    // Without the terminal's help, or when every row changes anyway, the rows that
    // differ are simply drawn.
    if (!terminal_can || scroll.count >= height) continue;

    // The rows brought in are blank in the attribute of the time; the bottom right
    // cell of the screen most likely still has it.
    const ScreenCell& corner = screen.Cell(scroll.bottom, TextScreen::kColumns);
    const Pen blank_pen = PenOf(corner);
    if (corner.code == kBlankCode && ErasesExactly(blank_pen)) SetPen(blank_pen, out);

    SetRegion(scroll.top, scroll.bottom, out);
    MoveTo(scroll.bottom, cursor_row_ == scroll.bottom ? cursor_column_ : 1, out);
    out.append(static_cast<std::size_t>(scroll.count), '\n');

    // The same scroll on the copy.
    const ScreenCell erased =
        pen_known_ && ErasesExactly(pen_)
            ? ScreenCell{kBlankCode, static_cast<std::uint8_t>(pen_.foreground),
                         static_cast<std::uint8_t>(pen_.background), false}
            : kUnknownCell;
    for (int row = scroll.top; row <= scroll.bottom; ++row) {
      const int from = row + scroll.count;
      for (int column = 1; column <= TextScreen::kColumns; ++column) {
        Shown(row, column) = from <= scroll.bottom ? Shown(from, column) : erased;
      }
    }
  }
}

void Renderer::DrawRows(const TextScreen& screen, std::string& out) {
  const int last_row = std::min(rows_, TextScreen::kRows);
  const int last_column = std::min(columns_, TextScreen::kColumns);
  for (int row = 1; row <= last_row; ++row) {
    // A row the screen has not touched since the last drawing still shows as it was.
    if (rows_known_ && !screen.RowChanged(row)) continue;
    int first = 0;
    int last = 0;
    for (int column = 1; column <= last_column; ++column) {
      if (!SameCell(screen.Cell(row, column), Shown(row, column))) {
        if (first == 0) first = column;
        last = column;
      }
    }
    if (first == 0) continue;

    // Blanks at the end of the run, all in one pen, may be erased instead of drawn; on
    // a wider terminal this also blanks cells right of the screen, which it never uses.
    int drawn_to = last;
    const Text& erase_line = caps_.Sequence(kEraseLine);
    if (last_column == std::min(columns_, TextScreen::kColumns) && !erase_line.empty()) {
      const ScreenCell& end = screen.Cell(row, last);
      bool erasable = end.code == kBlankCode && ErasesExactly(PenOf(end));
      // The erase reaches the end of the row, so the cells after the run must be the
      // same blank too.
      for (int column = last + 1; column <= last_column && erasable; ++column) {
        erasable = SameCell(screen.Cell(row, column), end);
      }
      int blanks_from = last;
      while (blanks_from > first && SameCell(screen.Cell(row, blanks_from - 1), end)) --blanks_from;
      const auto blank_count = static_cast<std::size_t>(last - blanks_from + 1);
      if (erasable && blank_count > erase_line.size() + 2) drawn_to = blanks_from - 1;
    }

    MoveTo(row, first, out);
    for (int column = first; column <= drawn_to; ++column) {
      const ScreenCell& cell = screen.Cell(row, column);
      SetPen(PenOf(cell), out);
      out += glyphs_.Of(cell.code);
      Shown(row, column) = cell;
    }
    if (drawn_to >= first) cursor_column_ = std::min(drawn_to + 1, columns_);
    if (drawn_to < last) {
      const ScreenCell& end = screen.Cell(row, last);
      MoveTo(row, drawn_to + 1, out);
      SetPen(PenOf(end), out);
      out += caps_.Sequence(kEraseLine);
      for (int column = drawn_to + 1; column <= last_column; ++column) Shown(row, column) = end;
    }
  }
}

void Renderer::PlaceCursor(const TextScreen& screen, std::string& out) {
  if (!screen.CursorVisible()) {
    if (visibility_ != Visibility::kHidden) out += caps_.Sequence(kCursorInvisible);
    visibility_ = Visibility::kHidden;
    return;
  }
  const int row = std::min(screen.Row(), rows_);
  const int column = std::min({screen.Column(), TextScreen::kColumns, columns_});
  MoveTo(row, column, out);
  if (visibility_ != Visibility::kShown) {
    out += caps_.Sequence(kCursorNormal);
    visibility_ = Visibility::kShown;
    shape_known_ = false;  // some terminals reset the shape with the cursor
  }
  if (!shape_known_ || shape_ != screen.Shape()) {
    out += caps_.Shape(screen.Shape());
    shape_ = screen.Shape();
    shape_known_ = true;
  }
}

Text Renderer::KeepUserScreen() {
  if (!user_screen_pending_) return Text();
  user_screen_pending_ = false;
  Text out;
  for (int row = 1; row < rows_; ++row) out += caps_.Sequence(kScrollForward);
  cursor_row_ = 0;
  cursor_column_ = 0;
  return out;
}

void Renderer::Render(TextScreen& screen, std::string& out) {
  // Nothing changed since the last drawing: the terminal shows the screen already.
  if (rows_known_ && !screen.Changed()) return;
  out += KeepUserScreen();
  if (modes_pending_) out += StartSequence();
  // Where the cursor shows now, in case saving and restoring it is the cheapest way back.
  const std::size_t start = out.size();
  const Text& save_cursor = caps_.Sequence(kSaveCursor);
  const Text& restore_cursor = caps_.Sequence(kRestoreCursor);
  const bool may_save = visibility_ == Visibility::kShown && cursor_row_ != 0 &&
                        !save_cursor.empty() && !restore_cursor.empty();
  const int saved_row = cursor_row_;
  const int saved_column = cursor_column_;
  const Pen saved_pen = pen_;
  const bool saved_pen_known = pen_known_;

  // Hide the cursor first, so that it does not run along with the drawing.
  if (!screen.CursorVisible() && visibility_ != Visibility::kHidden) {
    out += caps_.Sequence(kCursorInvisible);
    visibility_ = Visibility::kHidden;
  }
  if (outside_pending_) EraseOutside(out);
  DoScrolls(screen, screen.TakeScrolls(), out);
  DrawRows(screen, out);
  // Every bell sounds, up to a few per drawing: a text full of bells cannot drone on.
  const int bells = std::min(screen.TakeBells(), kMostBellsPerRender);
  for (int bell = 0; bell < bells; ++bell) out += caps_.Sequence(kBell);
  if (may_save && screen.CursorVisible() && out.size() > start &&
      std::min(screen.Row(), rows_) == saved_row &&
      std::min({screen.Column(), TextScreen::kColumns, columns_}) == saved_column &&
      (cursor_row_ != saved_row || cursor_column_ != saved_column)) {
    std::string back;
    MoveTo(saved_row, saved_column, back);
    const std::size_t save_cost = save_cursor.size() + restore_cursor.size();
    if (save_cost < back.size()) {
      // The restore also brings back the attributes of the time of the save.
      out.insert(start, save_cursor);
      out += restore_cursor;
      pen_ = saved_pen;
      pen_known_ = saved_pen_known;
    } else {
      out += back;
    }
  }
  PlaceCursor(screen, out);
  screen.MarkShown();
  rows_known_ = true;
}

Text Renderer::EndSequence(const TextScreen& screen) {
  Text out = caps_.ScrollRegion(1, rows_);
  out += caps_.Sequence(kResetAttributes);
  out += caps_.Sequence(kAutowrapOn);
  const int row = std::min(screen.Row(), rows_);
  const int column = std::min({screen.Column(), TextScreen::kColumns, columns_});
  AppendCursorAddress(row, column, out);
  out += caps_.Sequence(kCursorNormal);
  out += caps_.Sequence(kNormalShape);
  Invalidate();
  return out;
}

Text Renderer::RestoreSequence() const {
  Text out = caps_.Sequence(kSaveCursor);
  out += caps_.ScrollRegion(1, rows_);
  out += caps_.Sequence(kRestoreCursor);
  out += caps_.Sequence(kResetAttributes);
  out += caps_.Sequence(kAutowrapOn);
  out += caps_.Sequence(kCursorNormal);
  out += caps_.Sequence(kNormalShape);
  return out;
}

}  // namespace voradial
