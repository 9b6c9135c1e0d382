// A terminal emulator (libvterm) fed with what a program writes, read back cell by cell in
// the program's own terms: glyphs, PC colours, the cursor. Every test that looks at a
// terminal's screen reads it through this one reader.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace voradial::harness {

// Colour numbers besides the PC colours 0 to 15.
inline constexpr int kDefaultColor = -1;  // the terminal's default colour
inline constexpr int kOtherColor = -2;    // a colour with no PC number (RGB, 256-colour)

// What the emulator shows for its cursor.
enum class CursorLook { kBlock = 1, kUnderline = 2, kBar = 3 };

// One cell as the emulator shows it.
struct ShownCell {
  char32_t code_point = U' ';      // a never written cell shows a blank
  int foreground = kDefaultColor;  // PC colour; bold with 0..7 counts as 8..15
  int background = kDefaultColor;  // PC colour
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

class ScreenReader {
 public:
  // utf8: whether the emulator decodes the bytes as UTF-8 (or takes each for a character).
  ScreenReader(int rows, int columns, bool utf8);
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // Hands bytes to the emulator as they stand: a UTF-8 character must not be split
  // between two calls.
  void Feed(std::string_view bytes);
  void SetSize(int rows, int columns);

  // What the terminal answers (a cursor position report, say) goes to the handler; without
  // one it is kept for Answers().
  void OnAnswer(std::function<void(std::string_view)> handler);
  // Every row that scrolls off the top goes to the handler, as its code points; without
  // one the emulator keeps no scrollback, which changes how it scrolls from the top row.
  void OnScrolledOff(std::function<void(const std::u32string&)> handler);

  // The cell at row and column, counted from 1.
  ShownCell Cell(int row, int column) const;
  // The cursor, counted from 1; a pending line wrap shows as the last column.
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursor_visible_; }
  CursorLook CursorShape() const { return cursor_shape_; }
  int Bells() const { return bells_; }
  const std::string& Answers() const { return answers_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

 private:
  struct Callbacks;
  friend struct Callbacks;

  int rows_;
  int columns_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::function<void(std::string_view)> answer_handler_;
  std::function<void(const std::u32string&)> scrolled_off_handler_;
  std::string answers_;
  bool cursor_visible_ = true;
  CursorLook cursor_shape_ = CursorLook::kBlock;
  int bells_ = 0;
};

}  // namespace voradial::harness
