// What the user's terminal understands, read once from the terminfo database: the
// sequences that the renderer needs to place the cursor, scroll, colour and restore.
#pragma once

#include "runtime/text.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {

// The families of terminals whose cursor-shape sequences differ.
enum class TerminalKind {
  kXtermLike,     // xterm and its followers: DECSCUSR "ESC [ n SP q"
  kLinuxConsole,  // the Linux console: "ESC [ ? n c"
  kOther,         // anything else: no cursor shapes unless terminfo names them
};

class TerminalCaps {
 public:
  // Reads the entry of term_name (the TERM of the environment when null) on the terminal
  // fd. Prints nothing and never exits: an unknown or missing terminal falls back to
  // plain ANSI sequences. Leaves the terminfo entry set up for later key-name look-ups.
  static TerminalCaps Load(const char* term_name, int fd);
  // Plain ANSI/VT100 sequences, for a terminal that terminfo does not know.
  static TerminalCaps Ansi();

  // The terminal's name as given, and whether terminfo knew it.
  const Text& Name() const { return name_; }
  bool FromTerminfo() const { return from_terminfo_; }
  TerminalKind Kind() const { return kind_; }

  // Whether the terminal can place the cursor anywhere on the screen: false for a dumb or
  // hard-copy terminal, which cannot show a full screen.
  bool CanPlaceCursor() const { return places_cursor_; }
  // Leaves the colours out: the screen is drawn in the terminal's own colours (NO_COLOR).
  void DropColours();

  // Colours: how many, whether the plain SGR numbers (30-37, 40-47, 90-97) select them,
  // and whether an erase fills with the current background.
  int Colours() const { return colours_; }
  bool AnsiColours() const { return ansi_colours_; }
  bool BackColourErase() const { return back_colour_erase_; }

  // Cursor movement, rows and columns counted from 1. An empty text means the terminal
  // has no such move.
  Text CursorTo(int row, int column) const;
  Text ColumnTo(int column) const;
  Text RowTo(int row) const;
  Text Right(int count) const;
  Text Left(int count) const;
  // The scroll region from row top to row bottom (from 1), empty when there is none.
  Text ScrollRegion(int top, int bottom) const;
  // Foreground and background colour n of the terminal's own numbering (ANSI order).
  Text Foreground(int n) const;
  Text Background(int n) const;
  // The cursor shape for the number entry, and back to the terminal's normal shape;
  // empty when the terminal has no shapes.
  Text Shape(CursorShape shape) const;
  const Text& NormalShape() const { return normal_shape_; }

  // Plain sequences.
  const Text& CursorInvisible() const { return cursor_invisible_; }
  const Text& CursorNormal() const { return cursor_normal_; }
  const Text& AutowrapOff() const { return autowrap_off_; }
  const Text& AutowrapOn() const { return autowrap_on_; }
  const Text& Blink() const { return blink_; }
  const Text& Bold() const { return bold_; }
  const Text& ResetAttributes() const { return reset_attributes_; }
  const Text& Bell() const { return bell_; }
  const Text& EraseLine() const { return erase_line_; }
  const Text& SaveCursor() const { return save_cursor_; }
  const Text& RestoreCursor() const { return restore_cursor_; }
  const Text& CarriageReturn() const { return carriage_return_; }
  const Text& CursorDown() const { return cursor_down_; }
  const Text& CursorLeft() const { return cursor_left_; }
  // Moves the cursor down one row, scrolling the whole screen up at its bottom.
  const Text& ScrollForward() const { return scroll_forward_; }
  // Blanks the whole screen.
  const Text& Clear() const { return clear_; }

 private:
  TerminalCaps() = default;
  void Finish();

  Text name_;
  bool from_terminfo_ = false;
  bool places_cursor_ = true;
  TerminalKind kind_ = TerminalKind::kOther;
  int colours_ = 8;
  bool ansi_colours_ = true;
  bool back_colour_erase_ = true;

  // Parametrised sequences in terminfo notation.
  Text cursor_address_;
  Text column_address_;
  Text row_address_;
  Text parm_right_;
  Text parm_left_;
  Text change_scroll_region_;
  Text set_foreground_;
  Text set_background_;
  Text set_shape_;

  Text normal_shape_;
  Text cursor_invisible_;
  Text cursor_normal_;
  Text autowrap_off_;
  Text autowrap_on_;
  Text blink_;
  Text bold_;
  Text reset_attributes_;
  Text bell_;
  Text erase_line_;
  Text save_cursor_;
  Text restore_cursor_;
  Text carriage_return_;
  Text cursor_down_;
  Text cursor_left_;
  Text scroll_forward_;
  Text clear_;
};

// The kind of terminal a terminal name stands for.
TerminalKind KindOfTerminal(const Text& name);

}  // namespace voradial
