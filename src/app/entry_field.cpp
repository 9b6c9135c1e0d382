/*
 * Shows a row of "#" at the cursor and collects typed characters over it until Enter, Escape or,
 * in a field one wide, the first accepted key. The caller sets field_spec; all the rest of the
 * field's state, from the start position to the text, is set here as the field runs. The outer
 * loop draws the mask, the inner one takes keys. Enter ends in Finish, which swaps the mask for
 * the text.
 */
#include "app/entry_field.hpp"

#include <cmath>

#include "app/call_places.hpp"
#include "runtime/control_codes.hpp"

namespace voradial {

namespace {

int Whole(float value) { return static_cast<int>(std::lround(value)); }

// Replaces the mask by the text typed, and leaves the cursor on the row below.
FieldOutcome Finish(Runtime& runtime, EntryFieldState& f) {
  runtime.Locate(Whole(f.field_row), Whole(f.field_column), place::kFieldClearLocate);
  // The full width is blanked first, since a text shorter than the mask would leave marks behind:
  // "20" in a field of three would read "20#".
  runtime.PrintText(Repeat(Whole(f.field_width), " ", place::kFieldClearBlanks), true);
  runtime.Locate(Whole(f.field_row), Whole(f.field_column), place::kFieldResultLocate);
  runtime.PrintText(f.field_text, true);
  return FieldOutcome::kEntered;
}

}  // namespace

// The width must be the positive one, not a negative field_spec: with -3 even an empty text fails,
// as 0 <= -3 is false.
bool RestrictedFieldCanGive(std::string_view text, int width) {
  return static_cast<int>(text.size()) <= width &&
         text.find_first_not_of(kFieldCharacters) == std::string_view::npos;
}

FieldOutcome RunEntryField(Runtime& runtime, LookupState& state) {
  EntryFieldState& f = state.field;
  // The position is read before anything is printed, because the mask and each echo move the
  // cursor.
  f.field_column = static_cast<float>(runtime.CursorColumn());
  f.field_row = static_cast<float>(runtime.CursorRow());
  f.echo_column = f.field_column;
  f.field_text = Text();

  for (;;) {
    // The mask, with the cursor on its first "#".
    f.field_width = std::fabs(f.field_spec);
    f.accepted_characters = Concat(
        Concat(Text(kFieldCharacters), CharOf(control::kBackspace, place::kFieldAcceptedBackspace),
               place::kFieldAcceptedSignsJoin),
        CharOf(control::kEnter, place::kFieldAcceptedEnter), place::kFieldAcceptedJoin);
    runtime.Locate(Whole(f.field_row), Whole(f.field_column), place::kFieldMaskLocate);
    runtime.PrintText(Repeat(Whole(f.field_width), "#", place::kFieldMaskText), false);
    runtime.Locate(Whole(f.field_row), Whole(f.field_column), place::kFieldMaskStartLocate);

    for (;;) {
      do {
        f.field_key = runtime.PollKey();
      } while (f.field_key.empty());

      // Backspace clears the whole field, also a full one.
      if (f.field_key == CharOf(control::kBackspace, place::kFieldBackspaceTest)) {
        f.field_text = Text();
        f.echo_column = f.field_column;
        // Leaves only the inner loop, so the outer one draws the mask again over the echoed
        // characters.
        break;
      }
      // A full field takes only Enter.
      if (static_cast<float>(f.field_text.size()) >= f.field_width) {
        if (f.field_key == CharOf(control::kEnter, place::kFieldFullEnterTest))
          return Finish(runtime, f);
        continue;
      }
      // Tested before the accepted set, which does not hold Escape: a restricted field would
      // otherwise drop the key.
      if (CodeOf(f.field_key, place::kFieldEscapeTest) == control::kEscape)
        return FieldOutcome::kEscaped;
      // Enter belongs to the accepted set so that it gets past this test to the next one.
      if (f.field_spec < 0 && Find(f.accepted_characters, f.field_key) == 0) continue;
      if (f.field_key == CharOf(control::kEnter, place::kFieldEnterTest)) return Finish(runtime, f);
      // A key without a character has nothing to show, also in a field open to any key.
      if (f.field_key.size() != 1) continue;

      if (f.field_width == 1) {
        f.field_text = f.field_key;
        runtime.Locate(Whole(f.field_row), Whole(f.field_column), place::kFieldSingleLocate);
        runtime.PrintText(f.field_text, true);
        return FieldOutcome::kEntered;
      }
      f.field_text = Concat(f.field_text, f.field_key, place::kFieldTextJoin);
      f.echo_column = f.echo_column + 1;
      // The echo column has already moved on, hence the minus one: in a field at column 5 the
      // first key makes it 6 and prints at 5.
      runtime.Locate(Whole(f.field_row), Whole(f.echo_column - 1), place::kFieldEchoLocate);
      runtime.PrintText(f.field_key, false);
    }
  }
}

}  // namespace voradial
