// The masked entry field on a scripted console: the mask, the characters it accepts and
// echoes one by one, Backspace clearing the whole field, a full field taking only Enter,
// Escape, and the field rewritten with the text at the end.
#include "app/entry_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup_program.hpp"

namespace voradial {
namespace {

using testing::kTestPlace;
using testing::LookupProgram;
using testing::RowText;
using testing::ScriptedConsole;

struct FieldCase {
  const char* name;
  // The size is the number of columns and the sign picks the characters taken: -3 is three columns
  // for digits and the signs "-", "." and ",", while 3 is three columns open to letters as well.
  float field_spec;
  std::string keys;  // typed one by one
  FieldOutcome outcome;
  Text field_text;
  std::vector<std::string> row5;  // row 5 at each wait for a key and at the end, repeats dropped
  // With the keys waiting from time 0 the field has no reason to pause between them, so row 5 is
  // expected to show "212" and none of the steps before it.
  bool typed_ahead = false;       // all keys typed before the field is drawn
};

// GoogleTest finds this function by its name and prints the case with it when a test fails,
// instead of dumping the bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class EntryFieldKeys : public ::testing::TestWithParam<FieldCase> {};

// The field at row 5, column 1 of a cleared screen, as the search has it.
TEST_P(EntryFieldKeys, TakeTheCodeAsTyped) {
  const FieldCase& c = GetParam();
  LookupProgram program;
  if (c.typed_ahead) {
    program.console.TypeAt(ScriptedConsole::Milliseconds(0), testing::KeysOf(c.keys));
  } else {
    program.TypeApart(c.keys);
  }
  Runtime& runtime = program.runtime;
  runtime.SetColor(7, 1, kTestPlace);
  runtime.ClearScreen();
  runtime.Locate(5, 1, kTestPlace);
  LookupState state;
  state.field.field_spec = c.field_spec;
  const FieldOutcome outcome = RunEntryField(runtime, state);

  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(state.field.field_text, c.field_text);
  std::vector<std::string> row5;
  // A row is compared just with the one kept before it, so a mask that comes back later is kept
  // again: "21{BS}3{Enter}" lists "###" twice, at the start and after Backspace.
  for (const auto& shown : program.console.Screens()) {
    if (!shown.at_once) continue;
    const std::string row = RowText(shown.screen, 5);
    if (row5.empty() || row5.back() != row) row5.push_back(row);
  }
  // The last key can change the row with no wait after it, as when Enter turns "3##" into "3", so
  // the final screen is added by hand.
  const std::string last = RowText(program.Screen(), 5);
  if (row5.empty() || row5.back() != last) row5.push_back(last);
  EXPECT_EQ(row5, c.row5);
  // After Enter the cursor must stand at the start of the row below the field. Escape makes no
  // such promise here.
  if (outcome == FieldOutcome::kEntered) {
    EXPECT_EQ(program.Screen().Row(), 6);
    EXPECT_EQ(program.Screen().Column(), 1);
  }
  // Ignored keys must be taken from the keyboard too, or they would reach whatever reads keys
  // next.
  EXPECT_EQ(program.console.KeysLeft(), 0u);
  EXPECT_FALSE(program.Screen().CursorVisible());
}

using F = FieldOutcome;

// Three restricted columns. In the case of ignored keys the letter, the blank, the cursor and
// function keys, the breaks and the zero character leave "###" as it is, and the first change
// comes with the 2. Once "212" fills the field, a further 3 and Escape do nothing, yet Backspace
// still empties it. The last argument names the tests after their cases, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Restricted, EntryFieldKeys,
    ::testing::Values(
        FieldCase{"DigitsFillTheMaskFromTheLeft",
                  -3,
                  "212{Enter}",
                  F::kEntered,
                  "212",
                  {"###", "2##", "21#", "212"}},
        FieldCase{"EnterOnAnEmptyFieldBlanksTheMask", -3, "{Enter}", F::kEntered, "", {"###", ""}},
        FieldCase{"PunctuationIsAccepted",
                  -3,
                  "2-1{Enter}",
                  F::kEntered,
                  "2-1",
                  {"###", "2##", "2-#", "2-1"}},
        FieldCase{"PointAndComma", -3, ".,{Enter}", F::kEntered, ".,", {"###", ".##", ".,#", ".,"}},
        FieldCase{"OtherKeysAreIgnored",
                  -3,
                  "a {Tab}{Left}{F1}{CtrlC}{Break}{#0}2{Enter}",
                  F::kEntered,
                  "2",
                  {"###", "2##", "2"}},
        FieldCase{"BackspaceClearsTheWholeField",
                  -3,
                  "21{BS}3{Enter}",
                  F::kEntered,
                  "3",
                  {"###", "2##", "21#", "###", "3##", "3"}},
        FieldCase{"FullFieldIgnoresDigitsAndEscape",
                  -3,
                  "2123{Esc}{Enter}",
                  F::kEntered,
                  "212",
                  {"###", "2##", "21#", "212"}},
        FieldCase{"BackspaceClearsAFullField",
                  -3,
                  "212{BS}{Enter}",
                  F::kEntered,
                  "",
                  {"###", "2##", "21#", "212", "###", ""}},
        FieldCase{"EscapeWhenEmpty", -3, "{Esc}", F::kEscaped, "", {"###"}},
        FieldCase{"EscapeAfterTwo", -3, "21{Esc}", F::kEscaped, "21", {"###", "2##", "21#"}},
        FieldCase{
            "KeysTypedBeforeTheFieldWait", -3, "212{Enter}", F::kEntered, "212", {"212"}, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A field of one column ends with its first accepted character: "x" is refused, "7" is taken and
// no Enter follows. Wider fields wait for Enter even when full, as "12345" does. The open field
// takes letters but still ignores the cursor key between them.
INSTANTIATE_TEST_SUITE_P(
    OtherWidths, EntryFieldKeys,
    ::testing::Values(FieldCase{"OneColumnNeedsNoEnter", -1, "x7", F::kEntered, "7", {"#", "7"}},
                      FieldCase{"OpenFieldTakesAnyCharacter",
                                3,
                                "a{Left}b{Enter}",
                                F::kEntered,
                                "ab",
                                {"###", "a##", "ab#", "ab"}},
                      FieldCase{"FiveColumns",
                                -5,
                                "12345{Enter}",
                                F::kEntered,
                                "12345",
                                {"#####", "1####", "12###", "123##", "1234#", "12345"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace voradial
