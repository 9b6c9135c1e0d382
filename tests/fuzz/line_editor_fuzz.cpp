// Fuzzes the line editor of the number entry with any keys, entry after entry on one
// screen: the entry line stays within 255 characters and the entry cursor within it, the
// screen's cursor stays on the screen, and the screen shows the entry line from where the
// entry started, blanks where it was longer before, and the cursor on the character at
// the entry cursor. A slow model of the editing rules, key by key, must agree on the
// line, the entry cursor, insert mode, the key group and the bells.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <utility>

#include "fuzz_check.hpp"
#include "runtime/key.hpp"
#include "runtime/line_editor.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {
namespace {

// The editing rules, one key at a time, on the entry's text alone.
class EntryModel {
 public:
  // The order of these values matters: Feed tests function <= kNothing to turn insert mode off, so
  // each key function up to kNothing that reaches that test ends insert mode, and those after it
  // leave the mode alone. A new value must go on the proper side of kNothing.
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

  // Scan keys and character keys have separate tables, since the same code can occur in both. They
  // also differ in what they do with an unlisted code: a scan key rings the bell, a character
  // counts as printable.
  static Function Classify(const Key& key) {
    const std::uint8_t code = KeyCode(key);
    if (IsScanKey(key)) {
      // Tested ahead of the switch, whose default would ring the bell for these keys. An ignored
      // key still puts the key group in the line.
      if ((code >= scan::kF1 && code <= scan::kF10) || code == scan::kF11 || code == scan::kF12) {
        return Function::kIgnored;
      }
      switch (code) {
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
    switch (code) {
      case control::kEnter:
        return Function::kEndEntry;
      case control::kCtrlC:
        return Function::kBreak;
      case control::kCtrlRightBracket:
        return Function::kCursorLeft;
      case control::kCtrlBackslash:
        return Function::kCursorRight;
      case control::kCtrlK:
        return Function::kToStart;
      case control::kCtrlN:
        return Function::kToEnd;
      case control::kCtrlB:
        return Function::kWordLeft;
      case control::kCtrlF:
        return Function::kWordRight;
      case control::kCtrlE:
        return Function::kEraseToEnd;
      case control::kEscape:
      case control::kCtrlU:
        return Function::kEraseEntry;
      // Changes no text by itself, yet still puts the key group in and turns insert mode off.
      case control::kLineFeed:
        return Function::kNothing;
      case control::kBackspace:
        return Function::kDeleteLeft;
      case control::kTab:
        return Function::kTab;
      case control::kCtrlR:
        return Function::kInsertToggle;
      case control::kCtrlT:
        return Function::kKeyLineToggle;
      case control::kNul:
      case control::kBell:
      case control::kCtrlL:
      case control::kCtrlCaret:
      case control::kCtrlUnderscore:
        return Function::kBell;
      default:
        return Function::kPrintable;
    }
  }

  // Takes one key; returns what it was.
  Function Feed(const Key& key) {
    const Function function = Classify(key);
    if (function == Function::kPrintable) {
      // A group holds at most 16 characters: the seventeenth key first sends the waiting sixteen
      // to the line, then starts a new group.
      if (group_.size() == 16) PutInKeyGroup();
      group_ += key;
      return function;
    }
    // The waiting characters go in before insert mode can change, so they follow the mode they
    // were typed in. With insert on, "ab" waiting at the start of "xy" and then the key to the
    // start, the line becomes "abxy"; with the mode cleared first it would be "ab".
    PutInKeyGroup();
    if (function <= Function::kNothing) insert_ = false;
    // Taken after the key group went in, which may have lengthened the line.
    const int length = static_cast<int>(line_.size());
    switch (function) {
      case Function::kBreak:
      case Function::kToEnd:
        cursor_ = length;
        break;
      case Function::kCursorLeft:
        if (cursor_ > 0) --cursor_;
        break;
      case Function::kCursorRight:
        // At the end of the line the key acts as a typed space: it starts a new group, not yet in
        // the line. The old group was emptied above, so the assignment loses nothing.
        if (cursor_ < length)
          ++cursor_;
        else
          group_ = " ";
        break;
      case Function::kToStart:
        cursor_ = 0;
        break;
      // Goes back over non-word characters, then to the start of the word before them. In "ab, cd"
      // with the cursor at 4, the first loop stops at 2 and the second at 0.
      case Function::kWordLeft:
        while (cursor_ > 0 && !IsWord(cursor_ - 1)) --cursor_;
        while (cursor_ > 0 && IsWord(cursor_ - 1)) --cursor_;
        break;
      // Leaves the current word, then skips to the start of the next one or the end of the line.
      // In "ab, cd" from 0, the loops stop at 2 and 4.
      case Function::kWordRight:
        while (cursor_ < length && IsWord(cursor_)) ++cursor_;
        while (cursor_ < length && !IsWord(cursor_)) ++cursor_;
        break;
      case Function::kEraseToEnd:
        line_.resize(static_cast<std::size_t>(cursor_));
        break;
      case Function::kEraseEntry:
        line_.clear();
        cursor_ = 0;
        break;
      // At the start of the line there is nothing to the left, so the first character goes instead
      // and the cursor stays at 0: "abc" becomes "bc".
      case Function::kDeleteLeft:
        if (cursor_ > 0)
          line_.erase(static_cast<std::size_t>(--cursor_), 1);
        else if (length > 0)
          line_.erase(0, 1);
        break;
      case Function::kDeleteUnderCursor:
        if (cursor_ < length) line_.erase(static_cast<std::size_t>(cursor_), 1);
        break;
      // Spaces up to the next multiple of 8, counted from the start of the entry and not from the
      // screen's column: 3 spaces at cursor 5, 8 at cursor 8. With insert off they overwrite what
      // stands there.
      case Function::kTab:
        PutIn(Text(static_cast<std::size_t>(8 - cursor_ % 8), ' '));
        break;
      case Function::kInsertToggle:
        insert_ = !insert_;
        break;
      case Function::kBell:
        ++bells_;
        break;
      default:
        break;
    }
    return function;
  }

  // The exchange empties the group before PutIn runs, so characters refused for length are dropped
  // and not tried again.
  void PutInKeyGroup() {
    if (!group_.empty()) PutIn(std::exchange(group_, Text()));
  }

  const Text& Line() const { return line_; }
  int Cursor() const { return cursor_; }
  bool Insert() const { return insert_; }
  bool GroupEmpty() const { return group_.empty(); }
  int TakeBells() { return std::exchange(bells_, 0); }

 private:
  // The index must be below the line's length; the loops in Feed test that bound first.
  bool IsWord(int index) const {
    const char c = line_[static_cast<std::size_t>(index)];
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  void PutIn(const Text& characters) {
    const std::size_t at = static_cast<std::size_t>(cursor_);
    const std::size_t n = characters.size();
    // Overwriting lengthens the line only by what passes its end. With 254 characters and the
    // cursor at 250, four more give 254 when overwriting and fit, but 258 when inserting.
    const std::size_t new_length = insert_ ? line_.size() + n : std::max(line_.size(), at + n);
    // All or nothing: a group or tab that would pass the limit rings one bell and leaves line and
    // cursor as they were.
    if (new_length > static_cast<std::size_t>(LineEditor::kMaxLineLength)) {
      ++bells_;
      return;
    }
    if (insert_) {
      line_.insert(at, characters);
    } else {
      line_.resize(new_length);
      line_.replace(at, n, characters);
    }
    cursor_ += static_cast<int>(n);
  }

  Text line_;
  // From 0 to the line's length; at the length it stands just after the last character.
  int cursor_ = 0;
  bool insert_ = false;
  Text group_;
  int bells_ = 0;
};

// Checks that the editor and the model agree.
void CheckAgree(const LineEditor& editor, EntryModel& model, TextScreen& screen) {
  Check(editor.Line() == model.Line());
  Check(editor.EntryCursor() == model.Cursor());
  Check(editor.InsertMode() == model.Insert());
  Check(editor.KeyGroupEmpty() == model.GroupEmpty());
  // The model's count is set back to zero as it is read, so each comparison covers the bells since
  // the one before.
  Check(screen.TakeBells() == model.TakeBells());
}

// Where an entry stands on the screen: its start and the scrolls since.
class EntryPlace {
 public:
  EntryPlace(int row, int column) : row_(row), column_(column) {}

  // Follows the rows that moved up.
  void Follow(TextScreen& screen) {
    for (const ScreenScroll& scroll : screen.TakeScrolls()) {
      // Scrolls are applied in order, each tested against the row the earlier ones left. The row
      // can fall below 1, and CheckEntry then skips the cells above the screen.
      if (row_ >= scroll.top && row_ <= scroll.bottom) row_ -= scroll.count;
    }
  }

  // The row and column of the entry's index-th character.
  int RowOf(int index) const { return row_ + (column_ - 1 + index) / TextScreen::kColumns; }
  // Columns count from 1. An entry starting in the last column has index 0 there and index 1 in
  // column 1, where RowOf gives the next row.
  int ColumnOf(int index) const { return (column_ - 1 + index) % TextScreen::kColumns + 1; }

 private:
  int row_;
  int column_;
};

// Checks what holds after every step; longest is the longest the line has been.
void CheckEntry(const LineEditor& editor, const TextScreen& screen, const EntryPlace& place,
                int longest) {
  const int length = static_cast<int>(editor.Line().size());
  Check(length <= LineEditor::kMaxLineLength);
  Check(editor.EntryCursor() >= 0 && editor.EntryCursor() <= length);
  Check(screen.Row() >= 1 && screen.Row() <= TextScreen::kRows);
  Check(screen.Column() >= 1 && screen.Column() <= TextScreen::kPendingColumn);
  if (!editor.KeyGroupEmpty()) return;  // typed characters not yet shown

  // Runs to longest and not to length, so that an erased tail is seen to be blank: with longest 10
  // and length 4, cells 4 to 9 must hold code 32.
  for (int index = 0; index < longest; ++index) {
    const int row = place.RowOf(index);
    if (row < 1) continue;  // scrolled away
    Check(row <= TextScreen::kViewportRows);
    const std::uint8_t shown = screen.Cell(row, place.ColumnOf(index)).code;
    const std::uint8_t expected =
        index < length ? static_cast<std::uint8_t>(editor.Line()[static_cast<std::size_t>(index)])
                       : std::uint8_t{32};
    Check(shown == expected);
  }
  Check(screen.Row() == place.RowOf(editor.EntryCursor()));
  Check(screen.Column() == place.ColumnOf(editor.EntryCursor()));
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);
  TextScreen screen;
  screen.SetColor(7, 1);
  screen.ClearScreen();

  // The screen lives on from entry to entry, while editor, model and place start afresh, so an
  // entry may begin over text left by earlier ones.
  while (input.remaining_bytes() > 0) {
    // A new entry, with or without the key line, somewhere in the text viewport.
    if (input.ConsumeBool()) screen.ToggleKeyLine();
    const int row = input.ConsumeIntegralInRange(1, TextScreen::kViewportRows);
    const int column = input.ConsumeIntegralInRange(1, TextScreen::kColumns);
    screen.Locate(row, column);
    // Scrolls from before this entry, such as from Locate or the key line, must not shift its
    // starting row.
    screen.TakeScrolls();
    screen.TakeBells();  // rung by the entry before
    EntryPlace place(row, column);
    LineEditor editor(screen);
    EntryModel model;
    place.Follow(screen);
    // Starts at 0 because cells this entry has not reached may still show older text, which must
    // not be checked for blanks.
    int longest = 0;
    CheckEntry(editor, screen, place, longest);
    CheckAgree(editor, model, screen);

    LineEditor::Outcome outcome = LineEditor::Outcome::kGoOn;
    while (outcome == LineEditor::Outcome::kGoOn && input.remaining_bytes() > 0) {
      const std::uint8_t choice = input.ConsumeIntegral<std::uint8_t>();
      const std::uint8_t code = input.ConsumeIntegral<std::uint8_t>();
      const bool key_line_on = screen.KeyLineOn();
      // Stays empty when the step feeds no key, and the checks on the key's outcome are then
      // skipped.
      Key key;
      switch (choice % 8) {
        case 0:
        case 1:
          key = ScanKey(code);
          break;
        case 2:
          editor.PutInKeyGroup();
          model.PutInKeyGroup();
          break;
        case 3:
          if (code < 8) {
            // Standard input has run out: the entry ends here.
            editor.MoveToEnd();
            // The model has no call of its own for this ending; Ctrl-N puts its group in and moves
            // to the end, but also turns its insert mode off.
            model.Feed(CharacterKey(control::kCtrlN));
            outcome = LineEditor::Outcome::kDone;
            break;
          }
          key = CharacterKey(code);
          break;
        default:
          key = CharacterKey(code);
          break;
      }
      if (!key.empty()) {
        outcome = editor.Feed(key);
        const EntryModel::Function function = model.Feed(key);
        // Each of these three checks works both ways: the outcome must appear for its key function
        // and for no other.
        Check((outcome == LineEditor::Outcome::kDone) ==
              (function == EntryModel::Function::kEndEntry));
        Check((outcome == LineEditor::Outcome::kBreak) ==
              (function == EntryModel::Function::kBreak));
        Check((screen.KeyLineOn() != key_line_on) ==
              (function == EntryModel::Function::kKeyLineToggle));
      }
      // Putting the group in after some steps and not others exercises both short and full groups;
      // the screen's cells are compared only when the group is empty.
      if (outcome == LineEditor::Outcome::kGoOn && input.ConsumeBool()) {
        editor.PutInKeyGroup();
        model.PutInKeyGroup();
      }
      // Left out after the MoveToEnd ending, where the model was fed Ctrl-N instead.
      if (choice % 8 != 3 || code >= 8) CheckAgree(editor, model, screen);
      // Must come before CheckEntry, which would otherwise look for the entry on the rows it held
      // before this step's scrolls.
      place.Follow(screen);
      if (editor.KeyGroupEmpty()) {
        longest = std::max(longest, static_cast<int>(editor.Line().size()));
      }
      CheckEntry(editor, screen, place, longest);
    }
    if (outcome == LineEditor::Outcome::kBreak) {
      Check(editor.EntryCursor() == static_cast<int>(editor.Line().size()));
    }
  }
  return 0;
}
