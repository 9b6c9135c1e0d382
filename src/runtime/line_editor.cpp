/*
 * Turns keys into edits of one entry line and shows the result on the text screen. Feed sorts a
 * key with Classify: printable characters collect in the key group, and any other function first
 * puts that group in, then acts. Edits change line_ and cursor_ first, then call Redraw with the
 * old cursor and length, from which it works out its steps on the screen. Between calls the
 * screen's cursor stands at the place of cursor_, so nothing else may move it during an entry.
 */
#include "runtime/line_editor.hpp"

#include <algorithm>

namespace voradial {

namespace {

constexpr int kTabWidth = 8;

std::uint8_t CodeAt(const Text& text, int index) {
  return static_cast<std::uint8_t>(text[static_cast<std::size_t>(index)]);
}

}  // namespace

LineEditor::LineEditor(TextScreen& screen) : screen_(screen) { RightEdgeRule(); }

void LineEditor::PutInKeyGroup() {
  if (key_group_.empty()) return;
  Text group;
  // The group is emptied before its characters go in, so those that a full line refuses are
  // dropped and not tried again.
  group.swap(key_group_);
  PutIn(group);
}

LineEditor::Outcome LineEditor::Feed(const Key& key) {
  if (key.empty()) return Outcome::kGoOn;
  const Function function = Classify(key);
  if (function == Function::kPrintable) {
    if (static_cast<int>(key_group_.size()) >= kMaxKeyGroup) PutInKeyGroup();
    key_group_.push_back(key[0]);
    return Outcome::kGoOn;
  }
  // The group goes in before insert mode can change, so its characters are inserted or overwrite
  // according to the mode they were typed under.
  PutInKeyGroup();
  if (TurnsInsertOff(function)) insert_mode_ = false;
  switch (function) {
    case Function::kEndEntry:
      // Enter leaves the entry cursor where it stands, unlike a break, which moves it to the end.
      return Outcome::kDone;
    case Function::kBreak:
      ToEnd();
      return Outcome::kBreak;
    case Function::kCursorLeft:
      CursorLeft();
      break;
    case Function::kCursorRight:
      CursorRight();
      break;
    case Function::kToStart:
      ToStart();
      break;
    case Function::kToEnd:
      ToEnd();
      break;
    case Function::kWordLeft:
      WordLeft();
      break;
    case Function::kWordRight:
      WordRight();
      break;
    case Function::kEraseToEnd:
      EraseToEnd();
      break;
    case Function::kEraseEntry:
      EraseEntry();
      break;
    case Function::kDeleteLeft:
      DeleteLeft();
      break;
    case Function::kDeleteUnderCursor:
      DeleteUnderCursor();
      break;
    case Function::kTab:
      Tab();
      break;
    case Function::kInsertToggle:
      insert_mode_ = !insert_mode_;
      break;
    case Function::kKeyLineToggle:
      screen_.ToggleKeyLine();
      break;
    case Function::kBell:
      Bell();
      break;
    case Function::kPrintable:
    case Function::kNothing:
    case Function::kIgnored:
      break;
  }
  return Outcome::kGoOn;
}

void LineEditor::MoveToEnd() {
  PutInKeyGroup();
  insert_mode_ = false;
  ToEnd();
}

LineEditor::Function LineEditor::Classify(const Key& key) {
  if (IsScanKey(key)) {
    const std::uint8_t scan_code = KeyCode(key);
    // Function keys still make Feed put the key group in, but they ring no bell and leave insert
    // mode as it is.
    if ((scan_code >= scan::kF1 && scan_code <= scan::kF10) || scan_code == scan::kF11 ||
        scan_code == scan::kF12) {
      return Function::kIgnored;
    }
    switch (scan_code) {
      case scan::kCtrlBreak:
        return Function::kBreak;
      case scan::kLeft:
        return Function::kCursorLeft;
      case scan::kRight:
        return Function::kCursorRight;
      case scan::kHome:
        return Function::kToStart;
      case scan::kEnd:
        return Function::kToEnd;
      case scan::kCtrlLeft:
        return Function::kWordLeft;
      case scan::kCtrlRight:
        return Function::kWordRight;
      case scan::kCtrlEnd:
        return Function::kEraseToEnd;
      case scan::kDelete:
        return Function::kDeleteUnderCursor;
      case scan::kInsert:
        return Function::kInsertToggle;
      default:
        return Function::kBell;
    }
  }
  const std::uint8_t code = KeyCode(key);
  // The code is unsigned, so codes from 128 up count as printable too.
  if (code >= control::kBlank) return Function::kPrintable;
  switch (code) {
    case control::kNul:
      return Function::kBell;  // a byte 0 of redirected input
    case control::kCtrlB:
      return Function::kWordLeft;
    case control::kCtrlC:
      return Function::kBreak;
    case control::kCtrlE:
      return Function::kEraseToEnd;
    case control::kCtrlF:
      return Function::kWordRight;
    case control::kBell:
      return Function::kBell;
    case control::kBackspace:
      return Function::kDeleteLeft;
    case control::kTab:
      return Function::kTab;
    case control::kLineFeed:
      return Function::kNothing;
    case control::kCtrlK:
      return Function::kToStart;
    case control::kCtrlL:
      return Function::kBell;
    case control::kEnter:
      return Function::kEndEntry;
    case control::kCtrlN:
      return Function::kToEnd;
    case control::kCtrlR:
      return Function::kInsertToggle;
    case control::kCtrlT:
      return Function::kKeyLineToggle;
    case control::kCtrlU:
      return Function::kEraseEntry;
    case control::kEscape:
      return Function::kEraseEntry;
    case control::kCtrlBackslash:
      return Function::kCursorRight;
    case control::kCtrlRightBracket:
      return Function::kCursorLeft;
    case control::kCtrlCaret:
      return Function::kBell;
    case control::kCtrlUnderscore:
      return Function::kBell;
    default:
      return Function::kPrintable;  // Ctrl-A, Ctrl-D, Ctrl-O to Ctrl-Q, Ctrl-S, Ctrl-V to Ctrl-Z
  }
}

bool LineEditor::TurnsInsertOff(Function function) {
  switch (function) {
    case Function::kEndEntry:
    case Function::kBreak:
    case Function::kCursorLeft:
    case Function::kCursorRight:
    case Function::kToStart:
    case Function::kToEnd:
    case Function::kWordLeft:
    case Function::kWordRight:
    case Function::kEraseToEnd:
    case Function::kEraseEntry:
    // A line feed does nothing else in Feed, yet it still puts the key group in and ends insert
    // mode.
    case Function::kNothing:
      return true;
    default:
      return false;
  }
}

bool LineEditor::IsWordCharacter(char character) {
  return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'Z') ||
         (character >= 'a' && character <= 'z');
}

void LineEditor::Bell() { screen_.WriteChar(control::kBell); }

// Inserts or overwrites at the entry cursor; a line that would grow past 255 characters
// rings the bell and drops all of the characters.
void LineEditor::PutIn(const Text& characters) {
  const int count = static_cast<int>(characters.size());
  const int old_cursor = cursor_;
  const int old_length = Length();
  // Overwriting adds only what reaches past the end: at cursor 3 of 5 characters, 4 more give a
  // length of 7, while inserting them gives 9.
  const int new_length =
      insert_mode_ ? old_length + count : std::max(old_length, old_cursor + count);
  // With cursor and length at 250, a full group of 16 would make 266, so none of it goes in and
  // the line and cursor stay as they were.
  if (new_length > kMaxLineLength) {
    Bell();
    return;
  }
  const auto at = static_cast<std::size_t>(old_cursor);
  if (insert_mode_) {
    line_.insert(at, characters);
  } else {
    line_.replace(at, std::min(characters.size(), line_.size() - at), characters);
  }
  cursor_ = old_cursor + count;
  Redraw(old_cursor, old_cursor, old_length);
}

// Shows the line anew from the start index on and leaves the screen's cursor on the
// character at the entry cursor.
void LineEditor::Redraw(int start, int old_cursor, int old_length) {
  // The screen's cursor must still stand at old_cursor here, so callers that have already changed
  // cursor_ pass its former value.
  StepBack(old_cursor - start);
  for (int index = start; index < Length(); ++index) screen_.WriteChar(CodeAt(line_, index));
  const int removed = old_length - Length();
  if (removed > 0) {
    // Blanks cover what a shortened line leaves on the screen: erasing ABCDE from cursor 1 writes
    // 4 of them, then steps back 4.
    for (int blank = 0; blank < removed; ++blank) screen_.WriteChar(control::kBlank);
    StepBack(removed);
  }
  const int behind = Length() - cursor_;
  StepBack(behind);
  if (behind == 0) RightEdgeRule();
}

// At the pending line end the cursor could not show where the next character goes: the
// character under it (or a blank at the end) is written again and the cursor steps back,
// so that it stands in column 1 of the next row.
void LineEditor::RightEdgeRule() {
  if (screen_.Column() != TextScreen::kPendingColumn) return;
  screen_.WriteChar(cursor_ < Length() ? CodeAt(line_, cursor_) : control::kBlank);
  screen_.StepBack();
}

void LineEditor::StepBack(int times) {
  for (int step = 0; step < times; ++step) screen_.StepBack();
}

void LineEditor::CursorLeft() {
  if (cursor_ == 0) return;
  screen_.StepBack();
  --cursor_;
}

void LineEditor::CursorRight() {
  if (cursor_ >= Length()) {
    // At the end of the line the key acts like a typed blank, and the line grows only when the
    // group goes in. cursor_ does not advance here, so a loop that waits for it to move must stop
    // at the line's length.
    key_group_.push_back(static_cast<char>(control::kBlank));
    return;
  }
  screen_.WriteChar(CodeAt(line_, cursor_));
  ++cursor_;
  RightEdgeRule();
}

// Skips the other characters left of the cursor, then the word before them. In "ab, cd" the cursor
// goes from 6 to 4, the start of cd, and from 4 to 0.
void LineEditor::WordLeft() {
  int target = cursor_;
  while (target > 0 && !IsWordCharacter(line_[static_cast<std::size_t>(target - 1)])) --target;
  while (target > 0 && IsWordCharacter(line_[static_cast<std::size_t>(target - 1)])) --target;
  while (cursor_ > target) CursorLeft();
}

// Skips the rest of the word, then what separates it from the next: in "ab, cd" from 0 to 4. The
// target is at most the length, so CursorRight advances each time.
void LineEditor::WordRight() {
  int target = cursor_;
  while (target < Length() && IsWordCharacter(line_[static_cast<std::size_t>(target)])) ++target;
  while (target < Length() && !IsWordCharacter(line_[static_cast<std::size_t>(target)])) ++target;
  while (cursor_ < target) CursorRight();
}

// Gets there by writing the rest of the line and stepping back over all of it: from cursor 4 of 10
// characters, it writes 6 and steps back 10.
void LineEditor::ToStart() {
  const int old_cursor = cursor_;
  cursor_ = 0;
  Redraw(old_cursor, old_cursor, Length());
}

void LineEditor::ToEnd() {
  const int old_cursor = cursor_;
  cursor_ = Length();
  Redraw(old_cursor, old_cursor, Length());
}

void LineEditor::EraseToEnd() {
  const int old_length = Length();
  line_.resize(static_cast<std::size_t>(cursor_));
  Redraw(cursor_, cursor_, old_length);
}

void LineEditor::EraseEntry() {
  const int old_cursor = cursor_;
  const int old_length = Length();
  line_.clear();
  cursor_ = 0;
  Redraw(0, old_cursor, old_length);
}

void LineEditor::DeleteLeft() {
  if (line_.empty()) return;
  const int old_cursor = cursor_;
  const int old_length = Length();
  // At cursor 0 the first character goes instead, so ABC becomes BC with the cursor still at 0; at
  // cursor 2 it becomes AC with the cursor at 1.
  const int removed = cursor_ > 0 ? cursor_ - 1 : 0;
  line_.erase(static_cast<std::size_t>(removed), 1);
  cursor_ = removed;
  Redraw(removed, old_cursor, old_length);
}

void LineEditor::DeleteUnderCursor() {
  if (cursor_ >= Length()) return;
  const int old_length = Length();
  line_.erase(static_cast<std::size_t>(cursor_), 1);
  Redraw(cursor_, cursor_, old_length);
}

void LineEditor::Tab() {
  // Counts from the start of the entry, not from the screen's column: cursor 10 gives 6 blanks up
  // to 16, and cursor 8 gives a full 8. Outside insert mode the blanks overwrite what they pass.
  const int count = kTabWidth - cursor_ % kTabWidth;
  PutIn(Text(static_cast<std::size_t>(count), static_cast<char>(control::kBlank)));
}

}  // namespace voradial
