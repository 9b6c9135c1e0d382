/*
 * Runs scripted keystrokes through the line editor on an in-memory text screen and compares the
 * line, the two cursors, the insert mode, the bells and chosen screen cells with what is expected.
 * The screen is laid out first, with a prompt whose end is where the entry starts, and the editor
 * is then built on that screen and moves its cursor. Key scripts are turned into keys and fed in.
 * In the table cases the key group is put in before the next key, so keys act singly, while the
 * key group tests hold it back to show what gathers there and what puts it in.
 */
#include "runtime/line_editor.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/key.hpp"
#include "runtime/text_screen.hpp"
#include "scripted/key_script.hpp"

namespace voradial {
namespace {

// Gives "{F1}{F2}" and so on up to "{F12}", in the brace notation that KeysOf reads, so one case
// can press the whole set.
std::string AllFunctionKeys() {
  std::string keys;
  for (int number = 1; number <= 12; ++number) keys += "{F" + std::to_string(number) + "}";
  return keys;
}

// The cells of a row from a column on, as many as the text to compare has.
Text Shown(const TextScreen& screen, int row, int column, std::size_t count) {
  // Reading stops at column 80 and does not go on in the next row, so a text that runs over the
  // edge comes back shorter than asked and the comparison fails. An entry that wraps therefore
  // needs one expectation per row.
  Text shown;
  for (std::size_t at = 0; at < count && column + static_cast<int>(at) <= TextScreen::kColumns;
       ++at) {
    // A cell holds a character code. Taking it back to a char lets control codes such as 1 or 127
    // be compared like letters.
    shown.push_back(static_cast<char>(screen.Cell(row, column + static_cast<int>(at)).code));
  }
  return shown;
}

// A piece of one row that must be on the screen at the end. Rows and columns count from 1, and the
// length of the text decides how many cells are compared, so a trailing blank in it checks that a
// cell was really erased or never written.
struct Shows {
  int row;
  int column;
  Text text;
};

// Where the prompt is printed, not where typing starts: with the defaults the prompt fills columns
// 23 and 24 of row 7, and the entry begins in column 25. A case that writes {} takes these
// defaults.
struct Start {
  int row = 7;
  int column = 23;
  Text prompt = "? ";
  Text old_entry;  // shown behind the prompt before the entry starts, as a former entry
};

// Puts the prompt on a light-grey-on-blue screen with a marker on row 23, then starts
// the entry behind it.
void Prepare(TextScreen& screen, const Start& start) {
  screen.SetColor(7, 1);
  screen.ClearScreen();
  // The marker makes scrolling visible: if the screen moves up by one row, the M is found in row
  // 22.
  screen.Locate(23, 1);
  screen.PrintText("M", false);
  screen.Locate(start.row, start.column);
  // The former entry is printed together with its prompt, then the cursor goes back and the prompt
  // is printed over itself. That leaves the cursor right behind the prompt with the old characters
  // still lying under and after it.
  if (!start.old_entry.empty()) {
    screen.PrintText(start.prompt + start.old_entry, false);
    screen.Locate(start.row, start.column);
  }
  screen.PrintText(start.prompt, false);
  // Clears away bells from the preparation, so that the count taken later belongs to the keys
  // alone.
  screen.TakeBells();
}

// One script and the full state it must leave. The entry cursor counts characters from 0, while
// row and column give the screen cursor from 1, so in the first row of a default start the column
// is 25 plus the entry cursor. Bells and outcome come last because their defaults, no bell and an
// entry still going on, fit the cases that leave them out.
struct EditCase {
  std::string name;
  Start start;
  std::string keys;
  Text line;
  int entry_cursor;
  bool insert_mode;
  int row;
  int column;
  std::vector<Shows> shows;
  int bells = 0;
  LineEditor::Outcome outcome = LineEditor::Outcome::kGoOn;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. A failing case is then reported by its name instead of a dump of its bytes.
void PrintTo(const EditCase& edit_case, std::ostream* out) { *out << edit_case.name; }

// Holds no state of its own; it ties the tables of cases below to the one test body that runs
// them.
class LineEditorKeysTest : public ::testing::TestWithParam<EditCase> {};

// Every key arrives alone: the key group is put in before the next key is waited for.
TEST_P(LineEditorKeysTest, KeysTypedOneByOne) {
  const EditCase& edit_case = GetParam();
  TextScreen screen;
  Prepare(screen, edit_case.start);
  LineEditor editor(screen);
  LineEditor::Outcome outcome = LineEditor::Outcome::kGoOn;
  for (const Key& key : testing::KeysOf(edit_case.keys)) {
    // A script may end the entry only with its last key. A key behind Enter or Break is a mistake
    // in the case, and the test stops there instead of feeding an editor that has finished.
    ASSERT_EQ(outcome, LineEditor::Outcome::kGoOn) << "keys fed after the entry ended";
    // Puts in what the previous key left in the group. Before the first key the group is empty,
    // and later it holds the effect of a single key at most.
    editor.PutInKeyGroup();
    outcome = editor.Feed(key);
  }
  // The last printable key would otherwise still wait in the group and be absent from both line
  // and screen. After Enter or Break this is left out, since the editor must have emptied the
  // group itself, which the check of KeyGroupEmpty below confirms.
  if (outcome == LineEditor::Outcome::kGoOn) editor.PutInKeyGroup();

  EXPECT_EQ(outcome, edit_case.outcome);
  EXPECT_EQ(editor.Line(), edit_case.line);
  EXPECT_EQ(editor.EntryCursor(), edit_case.entry_cursor);
  EXPECT_EQ(editor.InsertMode(), edit_case.insert_mode);
  EXPECT_TRUE(editor.KeyGroupEmpty());
  // The screen cursor is checked apart from the entry cursor because the two part ways at the
  // right edge and after a scroll.
  EXPECT_EQ(screen.Row(), edit_case.row);
  EXPECT_EQ(screen.Column(), edit_case.column);
  EXPECT_EQ(screen.TakeBells(), edit_case.bells);
  for (const Shows& shows : edit_case.shows) {
    EXPECT_EQ(Shown(screen, shows.row, shows.column, shows.text.size()), shows.text)
        << "row " << shows.row << ", column " << shows.column;
  }
}

// The longest line the editor accepts; one more character is refused.
const std::string k255 = std::string(255, '7');
const Start kNearEdge{7, 77, "? ", ""};  // typing starts in column 79
const Start kAtEdge{7, 78, "? ", ""};    // typing starts in column 80
const Start kPending{7, 79, "? ", ""};   // the prompt leaves the pending line end
const Start kBottom{24, 77, "? ", ""};   // typing starts in row 24, column 79

using O = LineEditor::Outcome;

// GoogleTest builds the test names from this, so case names must consist of letters, digits and
// underscores and must not repeat within one suite.
std::string CaseName(const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; }

// Typing overwrites unless insert mode is on: from position 2 in "123", "xyz" replaces the 3 and
// adds two characters. Tab fills with blanks up to the next multiple of eight, so position 3 gets
// five and position 8 gets eight. Right at the end of the line adds a blank that counts as typed.
// What an old entry leaves on the screen is not part of the line: typing "2" over "123" shows
// "223", yet the result is "2". Enter takes the whole line wherever the cursor stands and does not
// move it.
INSTANTIATE_TEST_SUITE_P(
    Typing, LineEditorKeysTest,
    ::testing::Values(
        EditCase{"DigitsEchoBehindPrompt", {}, "123", "123", 3, false, 7, 28, {{7, 23, "? 123 "}}},
        EditCase{"EnterEndsAndLeavesCursor",
                 {},
                 "123{Left}{Left}{Left}{Enter}",
                 "123",
                 0,
                 false,
                 7,
                 25,
                 {{7, 25, "123"}},
                 0,
                 O::kDone},
        EditCase{"OldEntryStaysVisible",
                 {7, 23, "? ", "123"},
                 "2{Enter}",
                 "2",
                 1,
                 false,
                 7,
                 26,
                 {{7, 23, "? 223"}},
                 0,
                 O::kDone},
        EditCase{"ControlCodesThatArePrintable",
                 {},
                 "{#1}{#4}{#15}{#16}{#17}{#19}{#22}{#26}{CtrlBackspace}",
                 "\x01\x04\x0f\x10\x11\x13\x16\x1a\x7f",
                 9,
                 false,
                 7,
                 34,
                 {{7, 25, "\x01\x04\x0f\x10\x11\x13\x16\x1a\x7f"}}},
        EditCase{"OverwriteReplacesAndLengthens",
                 {},
                 "123{Home}{Right}{Right}xyz",
                 "12xyz",
                 5,
                 false,
                 7,
                 30,
                 {{7, 25, "12xyz"}}},
        EditCase{"InsertMovesTheRestRight",
                 {},
                 "123{Home}{Ins}9",
                 "9123",
                 1,
                 true,
                 7,
                 26,
                 {{7, 25, "9123 "}}},
        EditCase{"CtrlRTogglesInsertToo", {}, "{CtrlR}{CtrlR}{CtrlR}", "", 0, true, 7, 25, {}},
        EditCase{"TabAtThreePutsInFive",
                 {},
                 "123{Tab}x",
                 "123     x",
                 9,
                 false,
                 7,
                 34,
                 {{7, 25, "123     x"}}},
        EditCase{
            "TabAtEightPutsInEight", {}, "12345678{Tab}", "12345678        ", 16, false, 7, 41, {}},
        EditCase{"TabInsertsInInsertMode",
                 {},
                 "ab{Home}{Ins}{Tab}",
                 "        ab",
                 8,
                 true,
                 7,
                 33,
                 {{7, 25, "        ab"}}},
        EditCase{"RightAtTheEndTypesABlank",
                 {},
                 "2{Right}{Enter}",
                 "2 ",
                 2,
                 false,
                 7,
                 27,
                 {},
                 0,
                 O::kDone},
        EditCase{"PrintableTextAfterRightAtEnd",
                 {},
                 "2{Right}3",
                 "2 3",
                 3,
                 false,
                 7,
                 28,
                 {{7, 25, "2 3"}}}),
    CaseName);

// Insert mode outlives Backspace, Del and Ctrl-T, but Left, word left and Ctrl-Enter switch it
// off. In the Del case Home comes before Ins, so that Del is the only key pressed while the mode
// is on.
INSTANTIATE_TEST_SUITE_P(
    InsertModeEffects, LineEditorKeysTest,
    ::testing::Values(
        EditCase{"InsThenLeftTurnsItOff", {}, "12{Ins}{Left}", "12", 1, false, 7, 26, {}},
        EditCase{
            "InsThenBackspaceKeepsIt", {}, "12{Ins}{BS}", "1", 1, true, 7, 26, {{7, 25, "1 "}}},
        EditCase{"InsThenCtrlEnterTurnsItOff", {}, "{Ins}{CtrlEnter}", "", 0, false, 7, 25, {}},
        EditCase{
            "InsThenDelKeepsIt", {}, "12{Home}{Ins}{Del}", "2", 0, true, 7, 25, {{7, 25, "2 "}}},
        EditCase{"InsThenWordLeftTurnsItOff", {}, "ab{Ins}{CtrlLeft}", "ab", 0, false, 7, 25, {}},
        EditCase{"InsThenCtrlTKeepsIt", {}, "{Ins}{CtrlT}", "", 0, true, 7, 25, {}}),
    CaseName);

// Words are runs of letters and digits; blanks, commas and hyphens separate them. In "ab, cd-9x
// ef" words start at 0, 4, 7 and 11 and the length is 13. Word left from the end thus visits 11,
// 7, 4 and 0, and word right from 0 visits 4, 7, 11 and then 13, where a further press stays and,
// unlike plain Right, adds no blank. With no word to the left the cursor goes to 0. Both Break
// keys keep the line, move behind it and end the entry with kBreak, leaving insert mode off.
INSTANTIATE_TEST_SUITE_P(
    Moving, LineEditorKeysTest,
    ::testing::Values(
        EditCase{"HomeGoesToTheStart", {}, "123{Home}", "123", 0, false, 7, 25, {{7, 25, "123"}}},
        EditCase{"EndGoesToTheEnd", {}, "123{Home}{End}", "123", 3, false, 7, 28, {}},
        EditCase{
            "CtrlKAndCtrlN", {}, "123{CtrlK}{Right}{CtrlN}{CtrlK}", "123", 0, false, 7, 25, {}},
        EditCase{"LeftAtTheStartDoesNothing", {}, "1{Left}{Left}", "1", 0, false, 7, 25, {}},
        EditCase{"ControlLeftAndRight",
                 {},
                 "123{CtrlBracket}{CtrlBracket}{CtrlBackslash}",
                 "123",
                 2,
                 false,
                 7,
                 27,
                 {}},
        EditCase{"WordLeftStopsOnWordStarts",
                 {},
                 "ab, cd-9x  ef{CtrlLeft}",
                 "ab, cd-9x  ef",
                 11,
                 false,
                 7,
                 36,
                 {}},
        EditCase{"WordLeftTwice",
                 {},
                 "ab, cd-9x  ef{CtrlLeft}{CtrlB}",
                 "ab, cd-9x  ef",
                 7,
                 false,
                 7,
                 32,
                 {}},
        EditCase{"WordLeftThrice",
                 {},
                 "ab, cd-9x  ef{CtrlLeft}{CtrlLeft}{CtrlLeft}",
                 "ab, cd-9x  ef",
                 4,
                 false,
                 7,
                 29,
                 {}},
        EditCase{"WordLeftToTheFirstWord",
                 {},
                 "ab, cd-9x  ef{CtrlLeft}{CtrlLeft}{CtrlLeft}{CtrlLeft}",
                 "ab, cd-9x  ef",
                 0,
                 false,
                 7,
                 25,
                 {}},
        EditCase{"WordLeftBeforeAnyWordGoesToZero",
                 {},
                 "-- ab{Home}{Right}{Right}{CtrlLeft}",
                 "-- ab",
                 0,
                 false,
                 7,
                 25,
                 {}},
        EditCase{"WordLeftOnlyMarksGoesToZero", {}, "-- {CtrlLeft}", "-- ", 0, false, 7, 25, {}},
        EditCase{"WordRightStopsOnWordStarts",
                 {},
                 "ab, cd-9x  ef{Home}{CtrlRight}",
                 "ab, cd-9x  ef",
                 4,
                 false,
                 7,
                 29,
                 {}},
        EditCase{"WordRightTwice",
                 {},
                 "ab, cd-9x  ef{Home}{CtrlRight}{CtrlF}",
                 "ab, cd-9x  ef",
                 7,
                 false,
                 7,
                 32,
                 {}},
        EditCase{"WordRightThrice",
                 {},
                 "ab, cd-9x  ef{Home}{CtrlRight}{CtrlRight}{CtrlRight}",
                 "ab, cd-9x  ef",
                 11,
                 false,
                 7,
                 36,
                 {}},
        EditCase{"WordRightToTheEndTypesNoBlank",
                 {},
                 "ab, cd-9x  ef{Home}{CtrlRight}{CtrlRight}{CtrlRight}{CtrlRight}{CtrlRight}",
                 "ab, cd-9x  ef",
                 13,
                 false,
                 7,
                 38,
                 {}},
        EditCase{"BreakMovesToTheEnd",
                 {},
                 "12{Left}{Left}{CtrlC}",
                 "12",
                 2,
                 false,
                 7,
                 27,
                 {{7, 25, "12"}},
                 0,
                 O::kBreak},
        EditCase{"CtrlBreakMovesToTheEnd",
                 {},
                 "12{Left}{Left}{Ins}{Break}",
                 "12",
                 2,
                 false,
                 7,
                 27,
                 {},
                 0,
                 O::kBreak}),
    CaseName);

// Whatever shortens the line must also blank the cells it gives up, hence the trailing blanks in
// the expected texts. Backspace at position 0 removes the first character instead of doing
// nothing, while Del at the end has no effect. Esc and Ctrl-U blank only as many cells as the line
// has: "123" typed over an old "98765" shows "12365", and Esc then leaves three blanks followed by
// "65".
INSTANTIATE_TEST_SUITE_P(
    Deleting, LineEditorKeysTest,
    ::testing::Values(
        EditCase{"BackspaceRemovesLeftOfCursor",
                 {},
                 "12345{Left}{Left}{BS}",
                 "1245",
                 2,
                 false,
                 7,
                 27,
                 {{7, 25, "1245 "}}},
        EditCase{"BackspaceAtTheFirstCharacter",
                 {},
                 "123{Home}{BS}",
                 "23",
                 0,
                 false,
                 7,
                 25,
                 {{7, 25, "23 "}}},
        EditCase{"BackspaceOnAnEmptyLine", {}, "{BS}", "", 0, false, 7, 25, {{7, 23, "? "}}},
        EditCase{"DelRemovesUnderCursor",
                 {},
                 "12345{Home}{Del}",
                 "2345",
                 0,
                 false,
                 7,
                 25,
                 {{7, 25, "2345 "}}},
        EditCase{"DelAtTheEndDoesNothing", {}, "12{Del}", "12", 2, false, 7, 27, {}},
        EditCase{"CtrlEndErasesToTheEnd",
                 {},
                 "12345{Left}{Left}{CtrlEnd}",
                 "123",
                 3,
                 false,
                 7,
                 28,
                 {{7, 25, "123  "}}},
        EditCase{"CtrlEErasesToTheEnd",
                 {},
                 "12345{Home}{CtrlE}",
                 "",
                 0,
                 false,
                 7,
                 25,
                 {{7, 25, "     "}}},
        EditCase{"EscErasesTheEntry", {}, "123{Esc}", "", 0, false, 7, 25, {{7, 23, "?    "}}},
        EditCase{"CtrlUErasesFromInside",
                 {},
                 "123{Left}{CtrlU}",
                 "",
                 0,
                 false,
                 7,
                 25,
                 {{7, 23, "?    "}}},
        EditCase{"EscLeavesOldEntryBehindIt",
                 {7, 23, "? ", "98765"},
                 "123{Esc}",
                 "",
                 0,
                 false,
                 7,
                 25,
                 {{7, 23, "?    65"}}}),
    CaseName);

// Keys without a use fall into two groups: function keys do nothing and stay silent, while the
// others here ring once per press, so nine keys give nine bells and leave the line empty. Ctrl-T
// toggles the key line in row 25, whose labels stand eight columns apart: 1 in column 1, 2 in
// column 9, 10 in column 73. The entry goes on undisturbed, so the 2 typed afterwards lands in row
// 7, column 26.
INSTANTIATE_TEST_SUITE_P(
    SoundsAndKeyLine, LineEditorKeysTest,
    ::testing::Values(
        EditCase{"FunctionKeysAreSilent", {}, "1" + AllFunctionKeys(), "1", 1, false, 7, 26, {}},
        EditCase{"UpAndDownRing", {}, "1{Up}{Down}", "1", 1, false, 7, 26, {}, 2},
        EditCase{
            "BellKeys",
            {},
            "{CtrlG}{CtrlL}{CtrlCaret}{CtrlUnderscore}{Nul}{CtrlHome}{CtrlPgDn}{PgUp}{ShiftTab}",
            "",
            0,
            false,
            7,
            25,
            {},
            9},
        EditCase{"CtrlTShowsTheKeyLine",
                 {},
                 "1{CtrlT}2",
                 "12",
                 2,
                 false,
                 7,
                 27,
                 {{25, 1, "1       2"}, {25, 73, "10"}}},
        EditCase{"CtrlTTwiceBlanksRow25",
                 {},
                 "1{CtrlT}{CtrlT}2",
                 "12",
                 2,
                 false,
                 7,
                 27,
                 {{25, 1, std::string(80, ' ')}}}),
    CaseName);

// The cursor moves to the next row as soon as column 80 is filled, without waiting for another
// character. In row 24 that scrolls the screen at once: "ab" fills columns 79 and 80, the text
// moves to row 23, the marker to row 22, and the cursor stands in row 24, column 1. The editor's
// notion of where the entry starts has to follow the scroll, or Home, Esc and Backspace would work
// one row too low; Home after it must reach row 23, column 79. Deleting back over the edge does
// not undo the scroll.
INSTANTIATE_TEST_SUITE_P(
    RightEdge, LineEditorKeysTest,
    ::testing::Values(
        EditCase{"TypingPastColumn80",
                 kNearEdge,
                 "abc",
                 "abc",
                 3,
                 false,
                 8,
                 2,
                 {{7, 77, "? ab"}, {8, 1, "c "}}},
        EditCase{"FillingColumn80ShowsCursorBelow",
                 kAtEdge,
                 "a",
                 "a",
                 1,
                 false,
                 8,
                 1,
                 {{7, 80, "a"}, {8, 1, " "}}},
        EditCase{"LeftCrossesBackToRowAbove",
                 kAtEdge,
                 "ab{Left}{Left}",
                 "ab",
                 0,
                 false,
                 7,
                 80,
                 {{7, 80, "a"}, {8, 1, "b"}}},
        EditCase{"RightCrossesToTheNextRow", kAtEdge, "ab{Home}{Right}", "ab", 1, false, 8, 1, {}},
        EditCase{"PromptAtTheEdgeStartsOnNextRow",
                 kPending,
                 "12",
                 "12",
                 2,
                 false,
                 8,
                 3,
                 {{7, 79, "? "}, {8, 1, "12"}}},
        EditCase{
            "PromptAtTheEdgeShowsCursorBelow", kPending, "", "", 0, false, 8, 1, {{8, 1, " "}}},
        EditCase{"FillingColumn80OfRow24Scrolls",
                 kBottom,
                 "ab",
                 "ab",
                 2,
                 false,
                 24,
                 1,
                 {{22, 1, "M"}, {23, 77, "? ab"}, {24, 1, " "}}},
        EditCase{"Row24ScrollsWhenTypingPastColumn80",
                 kBottom,
                 "abc",
                 "abc",
                 3,
                 false,
                 24,
                 2,
                 {{22, 1, "M"}, {23, 77, "? ab"}, {24, 1, "c "}}},
        EditCase{
            "HomeAfterTheScroll", kBottom, "abc{Home}", "abc", 0, false, 23, 79, {{22, 1, "M"}}},
        EditCase{"EscAfterTheScroll",
                 kBottom,
                 "abc{Esc}",
                 "",
                 0,
                 false,
                 23,
                 79,
                 {{22, 1, "M"}, {23, 77, "?   "}, {24, 1, " "}}},
        EditCase{"BackspaceAtTheEdge",
                 kBottom,
                 "abc{BS}{BS}",
                 "a",
                 1,
                 false,
                 23,
                 80,
                 {{23, 79, "a "}, {24, 1, " "}}}),
    CaseName);

// From column 25 the first row takes 56 characters and the next two take 80 each, so 39 of the 255
// are left for row 10 and the cursor ends in column 40. A refusal is all or nothing and rings
// once: Tab at 250 needs six blanks to reach 256, and not even the five that would fit go in.
// Overwriting inside a full line and Backspace still work silently, because neither makes it
// longer.
INSTANTIATE_TEST_SUITE_P(
    LongestLine, LineEditorKeysTest,
    ::testing::Values(
        EditCase{"FullLineRefusesOneMore", {}, k255 + "x", k255, 255, false, 10, 40, {}, 1},
        EditCase{"FullLineRefusesInsert",
                 {},
                 k255 + "{Home}{Ins}x",
                 k255,
                 0,
                 true,
                 7,
                 25,
                 {{7, 25, "777"}},
                 1},
        EditCase{"FullLineRefusesTab",
                 {},
                 std::string(250, '7') + "{Tab}",
                 std::string(250, '7'),
                 250,
                 false,
                 10,
                 35,
                 {},
                 1},
        EditCase{"FullLineOverwritesInside",
                 {},
                 k255 + "{Home}x",
                 "x" + k255.substr(1),
                 1,
                 false,
                 7,
                 26,
                 {{7, 25, "x7"}},
                 0},
        EditCase{"FullLineBackspaceWorks",
                 {},
                 k255 + "{BS}",
                 k255.substr(1),
                 254,
                 false,
                 10,
                 39,
                 {{10, 38, "7 "}},
                 0}),
    CaseName);

// Keys that arrive while others are waiting gather in the key group.
TEST(LineEditorKeyGroupTest, SixteenKeysAreHeldUntilPutIn) {
  TextScreen screen;
  Prepare(screen, Start{});
  LineEditor editor(screen);
  // Feeding without putting the group in stands for keys that come faster than they are handled.
  // Sixteen fill the group, and until it is put in neither the line nor the screen shows them.
  for (const Key& key : testing::KeysOf("abcdefghijklmnop")) editor.Feed(key);
  EXPECT_EQ(editor.Line(), "");
  EXPECT_FALSE(editor.KeyGroupEmpty());
  EXPECT_EQ(screen.Column(), 25);
  EXPECT_EQ(Shown(screen, 7, 25, 1), " ");

  editor.PutInKeyGroup();
  EXPECT_EQ(editor.Line(), "abcdefghijklmnop");
  EXPECT_TRUE(editor.KeyGroupEmpty());
  EXPECT_EQ(editor.EntryCursor(), 16);
  // All sixteen went in together: 25 + 16 = 41.
  EXPECT_EQ(screen.Column(), 41);
}

TEST(LineEditorKeyGroupTest, SeventeenthKeyPutsTheFirstSixteenIn) {
  TextScreen screen;
  Prepare(screen, Start{});
  LineEditor editor(screen);
  // The group has room for sixteen keys, so the q first pushes "a" to "p" into the line and then
  // starts a new group.
  for (const Key& key : testing::KeysOf("abcdefghijklmnopq")) editor.Feed(key);
  EXPECT_EQ(editor.Line(), "abcdefghijklmnop");
  EXPECT_FALSE(editor.KeyGroupEmpty());
  // The blank in the seventeenth cell shows that the q is still held back.
  EXPECT_EQ(Shown(screen, 7, 25, 17), "abcdefghijklmnop ");

  editor.PutInKeyGroup();
  EXPECT_EQ(editor.Line(), "abcdefghijklmnopq");
  EXPECT_EQ(Shown(screen, 7, 25, 17), "abcdefghijklmnopq");
}

TEST(LineEditorKeyGroupTest, EditingKeyPutsTheGroupInUnderTheOldInsertMode) {
  TextScreen screen;
  Prepare(screen, Start{});
  LineEditor editor(screen);
  for (const Key& key : testing::KeysOf("123")) {
    editor.Feed(key);
    editor.PutInKeyGroup();
  }
  // Left first puts "ab" in while insert mode is still on, which gives "ab123" with the cursor at
  // 2, and only then switches the mode off and steps back to 1. In the opposite order "ab" would
  // overwrite and leave "ab3".
  for (const Key& key : testing::KeysOf("{Home}{Ins}ab{Left}")) editor.Feed(key);
  EXPECT_EQ(editor.Line(), "ab123");
  EXPECT_EQ(editor.EntryCursor(), 1);
  EXPECT_FALSE(editor.InsertMode());
  EXPECT_EQ(Shown(screen, 7, 25, 5), "ab123");
  EXPECT_EQ(screen.Column(), 26);
}

TEST(LineEditorKeyGroupTest, GroupPastTheLimitIsDroppedWithOneBell) {
  TextScreen screen;
  Prepare(screen, Start{});
  LineEditor editor(screen);
  for (const Key& key : testing::KeysOf(std::string(250, '7'))) {
    editor.Feed(key);
    editor.PutInKeyGroup();
  }
  // Seven more keys would make 257. Five of them would fit, but the group is refused as a whole,
  // emptied, and answered by a single bell rather than one per key.
  for (const Key& key : testing::KeysOf("abcdefg")) editor.Feed(key);
  editor.PutInKeyGroup();
  EXPECT_EQ(editor.Line(), std::string(250, '7'));
  EXPECT_TRUE(editor.KeyGroupEmpty());
  EXPECT_EQ(screen.TakeBells(), 1);
}

TEST(LineEditorKeyGroupTest, RightAtTheEndWaitsInTheGroup) {
  TextScreen screen;
  Prepare(screen, Start{});
  LineEditor editor(screen);
  // Right has to know where the cursor is, so it puts the waiting "2" in first. Finding itself at
  // the end, it then adds its blank to the group like a typed character, which is why the line is
  // still "2" here.
  for (const Key& key : testing::KeysOf("2{Right}")) editor.Feed(key);
  EXPECT_EQ(editor.Line(), "2");
  EXPECT_FALSE(editor.KeyGroupEmpty());
  // Enter puts the group in before it ends the entry, so the waiting blank belongs to the result.
  EXPECT_EQ(editor.Feed(CharacterKey(control::kEnter)), LineEditor::Outcome::kDone);
  EXPECT_EQ(editor.Line(), "2 ");
}

// Standard input running out: the group goes in and the cursor goes to the end.
TEST(LineEditorMoveToEndTest, PutsTheGroupInAndMovesBehindTheLine) {
  TextScreen screen;
  Prepare(screen, Start{});
  LineEditor editor(screen);
  // Home puts "12" in and goes to position 0, and the x then waits in the group.
  for (const Key& key : testing::KeysOf("12{Home}x")) editor.Feed(key);
  EXPECT_FALSE(editor.KeyGroupEmpty());
  // The order matters: the x must overwrite the 1 at position 0 before the cursor moves. Moving
  // first would append it and give "12x".
  editor.MoveToEnd();
  EXPECT_EQ(editor.Line(), "x2");
  EXPECT_EQ(editor.EntryCursor(), 2);
  EXPECT_TRUE(editor.KeyGroupEmpty());
  EXPECT_EQ(screen.Column(), 27);
  EXPECT_EQ(Shown(screen, 7, 25, 2), "x2");
}

TEST(LineEditorStartTest, StartsEmptyWithInsertModeOff) {
  TextScreen screen;
  Prepare(screen, Start{});
  // Building the editor takes over the screen cursor as the start of the entry and leaves it where
  // the prompt ended.
  const LineEditor editor(screen);
  EXPECT_EQ(editor.Line(), "");
  EXPECT_EQ(editor.EntryCursor(), 0);
  EXPECT_FALSE(editor.InsertMode());
  EXPECT_TRUE(editor.KeyGroupEmpty());
  EXPECT_EQ(screen.Row(), 7);
  EXPECT_EQ(screen.Column(), 25);
}

TEST(LineEditorStartTest, EmptyKeyChangesNothing) {
  TextScreen screen;
  Prepare(screen, Start{});
  LineEditor editor(screen);
  // The empty key is what a keyboard poll returns when no key has come, so feeding it must neither
  // end the entry nor add to the group.
  EXPECT_EQ(editor.Feed(Key()), LineEditor::Outcome::kGoOn);
  EXPECT_TRUE(editor.KeyGroupEmpty());
  EXPECT_EQ(screen.Column(), 25);
}

}  // namespace
}  // namespace voradial
