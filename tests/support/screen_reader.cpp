/*
 * Runs terminal output through a libvterm emulator and reads the resulting screen back in PC
 * colour numbers. Bytes go in through Feed, and while libvterm parses them it calls back into the
 * reader with bells, cursor properties, answers and, if wanted, rows that scroll off. Cells and
 * the cursor position are fetched from the emulator only when asked for. Rows and columns count
 * from 1 here, from 0 in libvterm.
 */
#include "screen_reader.hpp"

#include <vterm.h>

#include <algorithm>
#include <utility>

namespace voradial::harness {

namespace {

// The PC colour number of an ANSI colour index 0 to 15: the PC counts blue as 1 and red
// as 4, the terminal the other way round.
int PcColorOfAnsi(int index) {
  // Swaps bits 0 and 2 and keeps bit 3, the brightness: 1 gives 4, and 12 gives kPcOfAnsi[4] + 8 =
  // 9.
  static constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPcOfAnsi[index & 7] + (index & 8);
}

int PcColor(const VTermColor& color, bool foreground, bool bold) {
  // A default colour still carries an indexed or RGB value, so this test has to precede the look
  // at the index.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color)) {
    return kDefaultColor;
  }
  if (!VTERM_COLOR_IS_INDEXED(&color) || color.indexed.idx > 15) return kOtherColor;
  int index = color.indexed.idx;
  // Bold brightens only a foreground of 0 to 7: bold 4 becomes 12, PC colour 9.
  if (foreground && bold && index < 8) index += 8;
  return PcColorOfAnsi(index);
}

char32_t CodePointOf(const VTermScreenCell& cell) {
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

}  // namespace

// The emulator's callbacks, which hand their events to the reader.
struct ScreenReader::Callbacks {
  static int Bell(void* user) {
    ++static_cast<ScreenReader*>(user)->bells_;
    return 1;
  }
  static int Property(VTermProp property, VTermValue* value, void* user) {
    auto* reader = static_cast<ScreenReader*>(user);
    if (property == VTERM_PROP_CURSORVISIBLE) {
      reader->cursor_visible_ = value->boolean != 0;
    } else if (property == VTERM_PROP_CURSORSHAPE) {
      // The number is cast unchecked, so CursorLook must share libvterm's numbering of shapes.
      reader->cursor_shape_ = static_cast<CursorLook>(value->number);
    }
    return 1;
  }
  static int PushLine(int columns, const VTermScreenCell* cells, void* user) {
    std::u32string row;
    for (int column = 0; column < columns; ++column) row += CodePointOf(cells[column]);
    // Called without a test for an empty handler: OnScrolledOff installs this callback only along
    // with a handler.
    static_cast<ScreenReader*>(user)->scrolled_off_handler_(row);
    return 1;
  }
  static void Output(const char* bytes, std::size_t length, void* user) {
    auto* reader = static_cast<ScreenReader*>(user);
    if (reader->answer_handler_) {
      reader->answer_handler_(std::string_view(bytes, length));
    } else {
      reader->answers_.append(bytes, length);
    }
  }

  static VTermScreenCallbacks Table(bool with_scrollback) {
    VTermScreenCallbacks table{};
    table.settermprop = &Property;
    table.bell = &Bell;
    if (with_scrollback) table.sb_pushline = &PushLine;
    return table;
  }
  static const VTermScreenCallbacks kWithoutScrollback;
  static const VTermScreenCallbacks kWithScrollback;
};

// libvterm keeps a pointer to the table, not a copy, so both tables are static.
const VTermScreenCallbacks ScreenReader::Callbacks::kWithoutScrollback = Table(false);
const VTermScreenCallbacks ScreenReader::Callbacks::kWithScrollback = Table(true);

// The emulator holds this as its callbacks' user pointer, so the reader must stay at one address.
ScreenReader::ScreenReader(int rows, int columns, bool utf8)
    : rows_(rows), columns_(columns), vterm_(vterm_new(rows, columns)) {
  vterm_set_utf8(vterm_, utf8 ? 1 : 0);
  vterm_output_set_callback(vterm_, &Callbacks::Output, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &Callbacks::kWithoutScrollback, this);
  vterm_screen_reset(screen_, 1);
  // The reset announces the starting cursor; the reader counts from that state.
  cursor_visible_ = true;
  cursor_shape_ = CursorLook::kBlock;
}

ScreenReader::~ScreenReader() { vterm_free(vterm_); }

void ScreenReader::Feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void ScreenReader::SetSize(int rows, int columns) {
  vterm_set_size(vterm_, rows, columns);
  rows_ = rows;
  columns_ = columns;
}

void ScreenReader::OnAnswer(std::function<void(std::string_view)> handler) {
  answer_handler_ = std::move(handler);
}

void ScreenReader::OnScrolledOff(std::function<void(const std::u32string&)> handler) {
  scrolled_off_handler_ = std::move(handler);
  // An empty handler takes PushLine out again, so later rows scroll off unreported.
  vterm_screen_set_callbacks(
      screen_, scrolled_off_handler_ ? &Callbacks::kWithScrollback : &Callbacks::kWithoutScrollback,
      this);
}

ShownCell ScreenReader::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  ShownCell shown;
  shown.code_point = CodePointOf(cell);
  shown.bold = cell.attrs.bold != 0;
  shown.blink = cell.attrs.blink != 0;
  shown.reverse = cell.attrs.reverse != 0;
  // Colours are given as set, not swapped for reverse.
  shown.foreground = PcColor(cell.fg, true, shown.bold);
  shown.background = PcColor(cell.bg, false, false);
  return shown;
}

int ScreenReader::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

int ScreenReader::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  // Holds the result to the last column: with 80 columns, a position of 80 would give 81 and reads
  // as 80.
  return std::min(position.col + 1, columns_);
}

}  // namespace voradial::harness
