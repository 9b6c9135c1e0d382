/*
 * Prompts on the text screen, collects an edited line key by key and parses it, starting over with
 * a new prompt until the parse yields a number. Each attempt gets its own LineEditor, so nothing
 * typed in a refused line carries over. Exhausted input and a break leave the loop by exception
 * instead.
 */
#include "runtime/number_entry.hpp"

#include "runtime/control_codes.hpp"
#include "runtime/error_table.hpp"
#include "runtime/line_editor.hpp"
#include "runtime/number_parser.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

NumberEntry::NumberEntry(TextScreen& screen, Keyboard& keyboard, ProgramEnd& ends)
    : screen_(screen), keyboard_(keyboard), ends_(ends) {}

void NumberEntry::WriteText(std::string_view text) {
  for (const char c : text) screen_.WriteChar(static_cast<std::uint8_t>(c));
}

float NumberEntry::InputNumber(CallSite site) {
  for (;;) {
    WriteText("? ");
    const Text line = EditLine(site);
    screen_.WriteChar(control::kEnter);  // a line end
    const ParsedNumber number = ParseNumber(line);
    switch (number.outcome) {
      case ParsedNumber::Outcome::kNumber:
        return number.value;
      // Overflow and type mismatch put their message ahead of the shared redo text; kRedo goes
      // straight to it. So "40000%" shows a message, as 40000 exceeds 32767, while "12x" does not.
      case ParsedNumber::Outcome::kOverflow:
        screen_.WriteChar(control::kEnter);
        WriteText(ErrorMessage(error::kOverflow));
        break;
      case ParsedNumber::Outcome::kTypeMismatch:
        screen_.WriteChar(control::kEnter);
        WriteText(ErrorMessage(error::kTypeMismatch));
        break;
      case ParsedNumber::Outcome::kRedo:
        break;
    }
    screen_.WriteChar(control::kEnter);
    WriteText("Redo from start");
    screen_.WriteChar(control::kEnter);
  }
}

Text NumberEntry::EditLine(CallSite site) {
  LineEditor editor(screen_);
  const bool from_keyboard = keyboard_.InputIsTerminal();
  for (;;) {
    // A pending key group is put in only once no further key waits, so it is complete before
    // WaitForKey may block.
    if (from_keyboard && !editor.KeyGroupEmpty() && !keyboard_.KeyWaiting()) {
      editor.PutInKeyGroup();
    }
    const CursorShape shape =
        editor.InsertMode() ? CursorShape::kHalfBlock : CursorShape::kUnderline;
    const std::optional<Key> key = keyboard_.WaitForKey(true, shape);
    if (!key) {
      editor.MoveToEnd();
      Fail(error::kInputPastEndOfFile, site);
    }
    switch (editor.Feed(*key)) {
      case LineEditor::Outcome::kGoOn:
        break;
      case LineEditor::Outcome::kDone:
        return editor.Line();
      case LineEditor::Outcome::kBreak:
        // Does not return: the closing sequence throws ProgramEnded, so the loop never resumes.
        ends_.EndOnBreak();
    }
  }
}

}  // namespace voradial
