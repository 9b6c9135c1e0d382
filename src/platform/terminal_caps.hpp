// What the user's terminal understands, read once from the terminfo database: the
// sequences that the renderer needs to place the cursor, scroll, colour and restore, and
// the strings of its keys.
#pragma once

#include <array>
#include <cstddef>

#include "platform/terminal_capabilities.hpp"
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
  // Reads the capabilities of the table for term_name (the TERM of the environment when
  // null) on the terminal fd. Prints nothing and never exits: an unknown or missing
  // terminal falls back to plain ANSI sequences. Leaves no terminfo entry set up.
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

  // A plain sequence (a parametrised one in terminfo notation); empty when the terminal
  // has none.
  const Text& Sequence(Capability capability) const {
    return strings_[static_cast<std::size_t>(capability)];
  }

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
  // The cursor shape for the number entry, empty when the terminal has no shapes; the
  // sequence back to the normal shape is Sequence(Capability::kNormalShape).
  Text Shape(CursorShape shape) const;

  // The bytes that the key of a key row of kTerminalCapabilities sends, by the row's
  // index; empty when the terminal has no string for it.
  const Text& KeyString(std::size_t row) const { return strings_[row]; }

 private:
  TerminalCaps() = default;
  // Gives each sequence the terminal lacks the table's ANSI sequence where its row lets
  // that stand in: always, or (unknown_terminal) for a terminal terminfo does not know.
  void FillAnsi(bool unknown_terminal);
  void Finish();
  Text& Slot(Capability capability) { return strings_[static_cast<std::size_t>(capability)]; }

  Text name_;
  bool from_terminfo_ = false;
  bool places_cursor_ = true;
  TerminalKind kind_ = TerminalKind::kOther;
  int colours_ = 8;
  bool ansi_colours_ = true;
  bool back_colour_erase_ = true;
  // The string of each row of the table: the parametrised ones in terminfo notation, the
  // plain ones without padding, the keys as they come.
  std::array<Text, kCapabilityCount> strings_;
};

// The kind of terminal a terminal name stands for.
TerminalKind KindOfTerminal(const Text& name);

}  // namespace voradial
