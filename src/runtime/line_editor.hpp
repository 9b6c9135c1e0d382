// The line editor of the number entry: the entry line, its cursor, insert mode and the
// key group, echoed on the text screen. A pure model: the caller waits for the keys,
// shows the cursor shape and ends the program on a break.
#pragma once

#include <cstdint>

#include "runtime/key.hpp"
#include "runtime/text.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {

class LineEditor {
 public:
  enum class Outcome { kGoOn, kDone, kBreak };

  static constexpr int kMaxLineLength = 255;
  static constexpr int kMaxKeyGroup = 16;

  // Starts an entry at the screen's cursor: empty line, entry cursor 0, insert mode off,
  // empty key group; applies the right-edge rule once.
  explicit LineEditor(TextScreen& screen);

  // Puts the key group in (one redraw) when it is not empty; called when no further key
  // is waiting, before the caller waits (only when standard input is the keyboard).
  void PutInKeyGroup();

  // Takes one key: a printable character goes into the key group (put in first when it
  // holds 16); an editing function puts the group in, then acts. kDone after Enter (the
  // line is Line()), kBreak after Ctrl-C or Ctrl-Break once the cursor has been moved to
  // the end, else kGoOn.
  Outcome Feed(const Key& key);

  // The function "to the end", the key group put in first; used when standard input runs
  // out during an entry.
  void MoveToEnd();

  // The entry line.
  const Text& Line() const { return line_; }
  // The editing position: 0 to the length of the line.
  int EntryCursor() const { return cursor_; }
  // Whether typed characters are inserted (the half-block cursor) or replace (underline).
  bool InsertMode() const { return insert_mode_; }
  // Whether no typed character is waiting to be put in.
  bool KeyGroupEmpty() const { return key_group_.empty(); }

 private:
  enum class Function {
    kPrintable,
    kEndEntry,
    kBreak,
    kCursorLeft,
    kCursorRight,
    kToStart,
    kToEnd,
    kWordLeft,
    kWordRight,
    kEraseToEnd,
    kEraseEntry,
    kNothing,
    kDeleteLeft,
    kDeleteUnderCursor,
    kTab,
    kInsertToggle,
    kKeyLineToggle,
    kIgnored,
    kBell,
  };

  // What a key does.
  static Function Classify(const Key& key);
  // Whether the function turns insert mode off before it acts.
  static bool TurnsInsertOff(Function function);
  // Whether the character belongs to a word (0-9, A-Z, a-z).
  static bool IsWordCharacter(char character);

  int Length() const { return static_cast<int>(line_.size()); }
  void Bell();
  void PutIn(const Text& characters);
  void Redraw(int start, int old_cursor, int old_length);
  void RightEdgeRule();
  void StepBack(int times);
  void CursorLeft();
  void CursorRight();
  void WordLeft();
  void WordRight();
  void ToStart();
  void ToEnd();
  void EraseToEnd();
  void EraseEntry();
  void DeleteLeft();
  void DeleteUnderCursor();
  void Tab();

  TextScreen& screen_;
  Text line_;
  int cursor_ = 0;
  bool insert_mode_ = false;
  Text key_group_;
};

}  // namespace voradial
