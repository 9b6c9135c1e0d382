/*
 * Drives a 25 by 80 text screen through its operations and checks the cells, cursor, colours and
 * change records a renderer reads. Rows 1 to 24 scroll as a viewport; row 25 stands apart and can
 * hold the key line. A character in column 80 leaves the cursor in a pending column 81, and the
 * line end follows later, for instance with the next character. Many tests clear the screen to 7
 * on 1, letter the rows, place the cursor and empty the scroll record before the step under test.
 * Plain output moves a second cursor over the same cells and scrolls 25 rows.
 */
#include "runtime/text_screen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/control_codes.hpp"
#include "runtime/plain_output.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

constexpr int kBlank = 32;

// The codes of a row from a column on, count cells.
Text Codes(const TextScreen& screen, int row, int column = 1, int count = TextScreen::kColumns) {
  Text codes;
  for (int at = column; at < column + count; ++at) {
    codes.push_back(static_cast<char>(screen.Cell(row, at).code));
  }
  return codes;
}

// The blank row in the given colours.
bool RowIsBlankIn(const TextScreen& screen, int row, int foreground, int background) {
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    const ScreenCell& cell = screen.Cell(row, column);
    // Blink and both colours count as well as the code, so this also checks which attribute a
    // clear or a scroll gave to the row it blanked.
    if (cell.code != kBlank || cell.foreground != foreground || cell.background != background ||
        cell.blink) {
      return false;
    }
  }
  return true;
}

// A screen as the application has it after its first two operations: 7 on 1, cleared.
TextScreen MenuScreen() {
  TextScreen screen;
  screen.SetColor(7, 1);
  screen.ClearScreen();
  // Empties the scroll record, so that a test reading it later sees what its own steps did.
  screen.TakeScrolls();
  return screen;
}

// Fills every row with a letter of its own, 'A' for row 1, so that moved rows show.
void LetterRows(TextScreen& screen) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    // Column 80 leaves a pending line end, which Locate drops. Wrapping could not reach row 25 at
    // all: a line end on row 24 scrolls the viewport and stays on row 24.
    screen.Locate(row, 1);
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      // Leaves cell 25,80 as it was. After a clear, row 25 therefore reads as 79 times 'Y' and one
      // blank, which is the text later tests compare with.
      if (row == TextScreen::kRows && column == TextScreen::kColumns) break;
      screen.WriteChar(static_cast<std::uint8_t>('A' + row - 1));
    }
  }
  screen.TakeScrolls();
}

// Runs an operation that must fail with "Illegal function call".
void ExpectIllegalFunctionCall(const std::function<void()>& operation) {
  // A missing failure is recorded without ending the test, so the caller still goes on to check
  // that the refused operation left the old state in place.
  try {
    operation();
    ADD_FAILURE() << "the operation did not fail";
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.Number(), error::kIllegalFunctionCall);
  }
}

// ---- Start state ----

struct StartCase {
  // The first pair is the terminal cursor given to the constructor, the second what the screen
  // reports before its first operation. The flag tells whether that first operation scrolls the
  // viewport.
  int row, column;
  int cursor_row, cursor_column;
  bool scrolls;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the case
// in its messages, in place of a dump of raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) {
  *out << "terminal cursor at " << c.row << ":" << c.column;
}

class StartTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartTest, CursorStandsWhereTheTerminalHadIt) {
  const StartCase& start = GetParam();
  TextScreen screen(start.row, start.column);
  // From terminal row 25 the answer is already row 24, although the scroll that makes it true has
  // not been recorded yet.
  EXPECT_EQ(screen.CursorRow(), start.cursor_row);
  EXPECT_EQ(screen.CursorColumn(), start.cursor_column);
  EXPECT_TRUE(screen.TakeScrolls().empty()) << "asking for the cursor is no screen operation";
  EXPECT_EQ(screen.CurrentForeground(), 7);
  EXPECT_EQ(screen.CurrentBackground(), 0);
  EXPECT_FALSE(screen.KeyLineOn());
  EXPECT_FALSE(screen.CursorVisible());
  // The first real operation releases the scroll still owed from a start on row 25. Its record
  // holds first row, last row and number of rows, so {1, 24, 1} moves the viewport up by one.
  screen.Locate(3, 3);
  const std::vector<ScreenScroll> expected =
      start.scrolls ? std::vector<ScreenScroll>{{1, 24, 1}} : std::vector<ScreenScroll>{};
  EXPECT_EQ(screen.TakeScrolls(), expected);
}

INSTANTIATE_TEST_SUITE_P(Positions, StartTest,
                         testing::Values(StartCase{1, 1, 1, 1, false},
                                         StartCase{12, 40, 12, 40, false},
                                         StartCase{24, 80, 24, 80, false},
                                         StartCase{25, 7, 24, 7, true},
                                         StartCase{25, 80, 24, 80, true}));

// From row 25 the viewport scrolls once, just before the first screen operation.
TEST(StartOnBottomRowTest, ViewportScrollsBeforeTheFirstOperationOnly) {
  const std::vector<std::function<void(TextScreen&)>> operations = {
      [](TextScreen& screen) { screen.SetColor(7, 1); },
      [](TextScreen& screen) { screen.Locate(1, 1); },
      [](TextScreen& screen) { screen.WriteChar('x'); },
      [](TextScreen& screen) { screen.PrintText("x", false); },
  };
  for (std::size_t index = 0; index < operations.size(); ++index) {
    SCOPED_TRACE(index);
    // A fresh screen per operation, because the owed scroll is spent by whichever operation comes
    // first.
    TextScreen screen(25, 10);
    operations[index](screen);
    EXPECT_EQ(screen.TakeScrolls(), (std::vector<ScreenScroll>{{1, 24, 1}}));
    // The same operation again must add no scroll, which shows that the start scroll happens once
    // and does not belong to the operation itself.
    operations[index](screen);
    EXPECT_TRUE(screen.TakeScrolls().empty());
  }
}

TEST(StartOnBottomRowTest, FirstCharacterGoesToRow24) {
  TextScreen screen(25, 10);
  screen.WriteChar('x');
  // The viewport has moved up under the cursor, so the character lands on row 24 in the column
  // where the terminal had left it, and row 25 stays blank.
  EXPECT_EQ(screen.Cell(24, 10).code, 'x');
  EXPECT_EQ(screen.Cell(25, 10).code, kBlank);
  EXPECT_EQ(screen.Column(), 11);
}

// ---- Colours ----

struct ColorCase {
  // The first pair is what SetColor is given, the rest what a cell then holds. Foregrounds from 16
  // on blink and lose 16, so 23 becomes 7 blinking. Backgrounds from 8 on lose 8, so 9 becomes 1,
  // without any blink.
  int foreground, background;
  int cell_foreground, cell_background;
  bool blink;
};

void PrintTo(const ColorCase& c, std::ostream* out) {
  *out << "COLOR " << c.foreground << " " << c.background;
}

class SetColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(SetColorTest, GivesTheAttributeOfLaterCells) {
  const ColorCase& color = GetParam();
  TextScreen screen = MenuScreen();
  // Written before the colour change, to show that SetColor affects later characters and leaves
  // cells already on the screen alone.
  screen.PrintText("a", false);
  screen.SetColor(color.foreground, color.background);
  EXPECT_EQ(screen.Cell(1, 1), (ScreenCell{'a', 7, 1, false})) << "cells keep their colours";
  screen.PrintText("b", false);
  EXPECT_EQ(screen.Cell(1, 2),
            (ScreenCell{'b', static_cast<std::uint8_t>(color.cell_foreground),
                        static_cast<std::uint8_t>(color.cell_background), color.blink}));
}

INSTANTIATE_TEST_SUITE_P(Attributes, SetColorTest,
                         testing::Values(ColorCase{7, 1, 7, 1, false},
                                         ColorCase{15, 7, 15, 7, false},
                                         ColorCase{0, 0, 0, 0, false}, ColorCase{23, 0, 7, 0, true},
                                         ColorCase{16, 8, 0, 0, true},
                                         ColorCase{31, 15, 15, 7, true},
                                         ColorCase{7, 9, 7, 1, false}));

TEST(SetColorTest, RejectsColoursOutOfRangeAndKeepsTheOld) {
  // Foreground may run from 0 to 31 and background from 0 to 15. The list takes the first value
  // past either end of both ranges, and one far below.
  const std::vector<std::pair<int, int>> bad = {{32, 0}, {0, 16}, {-1, 0}, {0, -1}, {-32768, 1}};
  for (const auto& [foreground, background] : bad) {
    SCOPED_TRACE(testing::Message() << foreground << " on " << background);
    TextScreen screen = MenuScreen();
    ExpectIllegalFunctionCall([&] { screen.SetColor(foreground, background); });
    EXPECT_EQ(screen.CurrentForeground(), 7);
    EXPECT_EQ(screen.CurrentBackground(), 1);
  }
}

TEST(SetColorTest, FailureNamesTheCaller) {
  TextScreen screen;
  const CallSite site(0x1234);
  try {
    // Foreground 40 is out of range, and the call site passed as third argument must come back
    // unchanged in the failure, so that the error can be tied to the calling place.
    screen.SetColor(40, 0, site);
    FAIL() << "no failure";
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.Site(), site);
  }
}

// ---- Locate ----

struct LocateCase {
  // Rows 1 to 25 and columns 1 to 80 are accepted, but row 25 is refused while the key line is on.
  // The pending column 81 cannot be asked for; it is reached by writing in column 80.
  int row, column;
  bool key_line;
  bool accepted;
};

void PrintTo(const LocateCase& c, std::ostream* out) {
  *out << "LOCATE " << c.row << " " << c.column << (c.key_line ? " with the key line" : "");
}

class LocateTest : public testing::TestWithParam<LocateCase> {};

TEST_P(LocateTest, MovesTheCursorOrFails) {
  const LocateCase& place = GetParam();
  TextScreen screen = MenuScreen();
  if (place.key_line) screen.ToggleKeyLine();
  // Starts from the pending place 10,81, the state easiest to lose by mistake. An accepted move
  // must drop the pending line end, while a refused one must keep both the row and the pending
  // column.
  screen.Locate(10, 80);
  screen.WriteChar('z');  // the pending line end of row 10
  if (place.accepted) {
    screen.Locate(place.row, place.column);
    EXPECT_EQ(screen.Row(), place.row);
    EXPECT_EQ(screen.Column(), place.column);
  } else {
    ExpectIllegalFunctionCall([&] { screen.Locate(place.row, place.column); });
    EXPECT_EQ(screen.Row(), 10);
    EXPECT_EQ(screen.Column(), TextScreen::kPendingColumn);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, LocateTest,
    testing::Values(LocateCase{1, 1, false, true}, LocateCase{24, 80, false, true},
                    LocateCase{25, 1, false, true}, LocateCase{24, 80, true, true},
                    LocateCase{25, 1, true, false}, LocateCase{0, 1, false, false},
                    LocateCase{26, 1, false, false}, LocateCase{1, 0, false, false},
                    LocateCase{1, 81, false, false}, LocateCase{-1, 5, false, false},
                    LocateCase{5, -1, false, false}));

// ---- WriteChar ----

struct MoveCase {
  int row, column;  // before; column 81 is reached by writing a character in column 80
  // Plays no part in the step back cases, which put 0 here because they write no character.
  std::uint8_t code;
  int to_row, to_column;
};

// The braces turn the code into an int; streamed as it is, a std::uint8_t would come out as a
// character, and a bell or an arrow code would be unreadable.
std::ostream& operator<<(std::ostream& out, const MoveCase& move) {
  return out << "code " << int{move.code} << " at " << move.row << "," << move.column;
}

// Puts the cursor at a place, column 81 included; the cells stay blank.
void PlaceCursor(TextScreen& screen, int row, int column) {
  if (column == TextScreen::kPendingColumn) {
    screen.Locate(row, TextScreen::kColumns);
    // Locate refuses column 81, so the cell in column 80 is written again with the code it already
    // holds. Letters survive this too, but the cell takes on the current colours.
    screen.WriteChar(screen.Cell(row, TextScreen::kColumns).code);
  } else {
    screen.Locate(row, column);
  }
  // Drops scrolls caused by the setup, so a later check of the record judges the operation under
  // test alone.
  screen.TakeScrolls();
}

class CursorCodeTest : public testing::TestWithParam<MoveCase> {};

TEST_P(CursorCodeTest, MovesTheCursorWithoutChangingCells) {
  const MoveCase& move = GetParam();
  TextScreen screen = MenuScreen();
  LetterRows(screen);
  PlaceCursor(screen, move.row, move.column);
  // Copied after the cursor is placed, since reaching column 81 writes a cell and that write must
  // not count as part of the tested move.
  TextScreen before = screen;
  screen.WriteChar(move.code);
  EXPECT_EQ(screen.Row(), move.to_row);
  EXPECT_EQ(screen.Column(), move.to_column);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    EXPECT_EQ(Codes(screen, row), Codes(before, row)) << "row " << row;
  }
  // Even at the edges these codes move the cursor without scrolling. Right at 24,80 stays there,
  // where a line end on the same row would move the viewport up.
  EXPECT_TRUE(screen.TakeScrolls().empty());
}

// Left and right wrap between rows inside the viewport: 5,80 goes right to 6,1 and 5,1 goes left
// to 4,80. They stop at 1,1 and 24,80. Up and down stop at rows 1 and 24. On row 25 the four arrow
// codes stay within the row, and home is the code that leaves it. From the pending column, right
// goes to the next row while left returns to column 80, and a bell leaves the line end pending.
INSTANTIATE_TEST_SUITE_P(Codes, CursorCodeTest,
                         testing::Values(MoveCase{7, 7, control::kBell, 7, 7},  // bell
                                         MoveCase{5, 81, control::kBell, 5, 81},
                                         MoveCase{9, 40, control::kCtrlK, 1, 1},  // home
                                         MoveCase{25, 5, control::kCtrlK, 1, 1},
                                         MoveCase{5, 10, control::kCtrlBackslash, 5, 11},  // right
                                         MoveCase{5, 80, control::kCtrlBackslash, 6, 1},
                                         MoveCase{5, 81, control::kCtrlBackslash, 6, 1},
                                         MoveCase{23, 80, control::kCtrlBackslash, 24, 1},
                                         MoveCase{24, 80, control::kCtrlBackslash, 24, 80},
                                         MoveCase{25, 80, control::kCtrlBackslash, 25, 80},
                                         MoveCase{25, 79, control::kCtrlBackslash, 25, 80},
                                         MoveCase{5, 10, control::kCtrlRightBracket, 5, 9},  // left
                                         MoveCase{5, 1, control::kCtrlRightBracket, 4, 80},
                                         MoveCase{5, 81, control::kCtrlRightBracket, 5, 80},
                                         MoveCase{1, 1, control::kCtrlRightBracket, 1, 1},
                                         MoveCase{24, 1, control::kCtrlRightBracket, 23, 80},
                                         MoveCase{25, 1, control::kCtrlRightBracket, 25, 1},
                                         MoveCase{25, 2, control::kCtrlRightBracket, 25, 1},
                                         MoveCase{5, 10, control::kCtrlCaret, 4, 10},  // up
                                         MoveCase{1, 10, control::kCtrlCaret, 1, 10},
                                         MoveCase{25, 10, control::kCtrlCaret, 25, 10},
                                         MoveCase{24, 10, control::kCtrlCaret, 23, 10},
                                         MoveCase{5, 10, control::kCtrlUnderscore, 6, 10},  // down
                                         MoveCase{23, 10, control::kCtrlUnderscore, 24, 10},
                                         MoveCase{24, 10, control::kCtrlUnderscore, 24, 10},
                                         MoveCase{25, 10, control::kCtrlUnderscore, 25, 10}));

TEST(WriteCharTest, BellCountsAndTakingResets) {
  TextScreen screen = MenuScreen();
  screen.WriteChar(control::kBell);
  screen.WriteChar(control::kBell);
  // The count adds up between calls and is reset by taking it, so the same bells are not rung a
  // second time.
  EXPECT_EQ(screen.TakeBells(), 2);
  EXPECT_EQ(screen.TakeBells(), 0);
}

class ShownCodeTest : public testing::TestWithParam<int> {};

TEST_P(ShownCodeTest, StandsInTheCellAndMovesRight) {
  const auto code = static_cast<std::uint8_t>(GetParam());
  TextScreen screen = MenuScreen();
  // Text on row 1 that would vanish if the tested code were wrongly taken as a clear; the cursor
  // check below would catch one taken as a move.
  screen.PrintText("abc", false);
  screen.Locate(3, 2);
  screen.WriteChar(code);
  EXPECT_EQ(screen.Cell(3, 2).code, code);
  EXPECT_EQ(Codes(screen, 1, 1, 3), "abc");
  EXPECT_EQ(screen.Column(), 3);
}

// Everything but 7, 9 to 13 and 28 to 31 shows as its glyph; backspace erases nothing.
INSTANTIATE_TEST_SUITE_P(Glyphs, ShownCodeTest,
                         testing::Values(0, 1, 6, 8, 14, 27, 32, 65, 127, 200, 255));

struct TabCase {
  // The column before the tab, the number of blanks it writes, and the place after it. Stops lie 8
  // apart, at 1, 9, 17 and so on up to 73; past the last one the tab fills the row and leaves the
  // line end pending.
  int column;
  int blanks;
  int to_row, to_column;
};

void PrintTo(const TabCase& c, std::ostream* out) { *out << "tab at column " << c.column; }

class TabTest : public testing::TestWithParam<TabCase> {};

TEST_P(TabTest, ShowsBlanksToTheNextStop) {
  const TabCase& tab = GetParam();
  TextScreen screen = MenuScreen();
  LetterRows(screen);
  // Colours unlike the 7 on 1 of the letters, so that a blank written by the tab can be told from
  // a cell it skipped.
  screen.SetColor(2, 4);
  PlaceCursor(screen, 10, tab.column);
  screen.WriteChar(control::kTab);
  EXPECT_EQ(screen.Row(), tab.to_row);
  EXPECT_EQ(screen.Column(), tab.to_column);
  // The blanks stand just before the cursor, in the current attribute.
  const int row = tab.to_row;
  // Counts back from the cursor. A tab at column 76 ends in column 81 after 5 blanks, so they
  // begin at 76. From 81 the line end comes first, and 8 blanks before column 9 begin at column 1
  // of row 11.
  const int first = (tab.to_column == 81 ? 81 : tab.to_column) - tab.blanks;
  for (int column = first; column < first + tab.blanks; ++column) {
    EXPECT_EQ(screen.Cell(row, column), (ScreenCell{kBlank, 2, 4, false})) << column;
  }
  // The cell to the left must still hold its letter, which catches a tab that blanks too much.
  // Blanks that begin in column 1 have no such neighbour.
  if (first > 1) {
    EXPECT_NE(screen.Cell(row, first - 1).code, kBlank);
  }
}

INSTANTIATE_TEST_SUITE_P(Stops, TabTest,
                         testing::Values(TabCase{1, 8, 10, 9}, TabCase{9, 8, 10, 17},
                                         TabCase{8, 1, 10, 9}, TabCase{76, 5, 10, 81},
                                         TabCase{73, 8, 10, 81}, TabCase{80, 1, 10, 81},
                                         TabCase{81, 8, 11, 9}));

TEST(WriteCharTest, FormFeedClearsTheScreen) {
  TextScreen screen = MenuScreen();
  LetterRows(screen);
  screen.SetColor(4, 2);
  screen.Locate(7, 7);
  // Works like ClearScreen: the blanks take the current colours, the cursor goes home, and row 25
  // is blanked along with the viewport, as the key line is off.
  screen.WriteChar(control::kCtrlL);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    EXPECT_TRUE(RowIsBlankIn(screen, row, 4, 2)) << row;
  }
  EXPECT_EQ(screen.Row(), 1);
  EXPECT_EQ(screen.Column(), 1);
}

// ---- Line end and scrolling ----

struct LineEndCase {
  // Codes 13 and 10 act alike here. From column 81 the code carries out the pending line end and
  // adds no second one: 10,81 goes to row 11, not 12, and 24,81 scrolls once.
  int row, column;
  std::uint8_t code;
  int to_row;
  bool scrolls;
};

void PrintTo(const LineEndCase& c, std::ostream* out) {
  *out << "code " << int{c.code} << " at " << c.row << ":" << c.column;
}

class LineEndTest : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndTest, GoesToColumnOneOfTheNextRow) {
  const LineEndCase& line = GetParam();
  TextScreen screen = MenuScreen();
  LetterRows(screen);
  // Differs from the background of the lettered rows, so the check of row 24 shows that a row
  // scrolled in is blanked in the colours current at that moment.
  screen.SetColor(7, 4);
  PlaceCursor(screen, line.row, line.column);
  screen.WriteChar(line.code);
  EXPECT_EQ(screen.Row(), line.to_row);
  EXPECT_EQ(screen.Column(), 1);
  // Holds for the cases that start on row 25 as well: the cursor leaves for row 24 and the
  // viewport scrolls, but the text of row 25 stays.
  EXPECT_EQ(Codes(screen, 25), Text(79, 'Y') + " ") << "row 25 is never touched";
  if (line.scrolls) {
    EXPECT_EQ(screen.TakeScrolls(), (std::vector<ScreenScroll>{{1, 24, 1}}));
    // One row up: row 1 shows what row 2 held, row 23 what row 24 held, and the letters of row 1
    // are gone.
    EXPECT_EQ(Codes(screen, 1), Text(80, 'B'));
    EXPECT_EQ(Codes(screen, 23), Text(80, 'X'));
    EXPECT_TRUE(RowIsBlankIn(screen, 24, 7, 4));
  } else {
    EXPECT_TRUE(screen.TakeScrolls().empty());
    EXPECT_EQ(Codes(screen, 1), Text(80, 'A'));
    EXPECT_EQ(Codes(screen, 24), Text(80, 'X'));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LineEndTest,
    testing::Values(LineEndCase{1, 5, 13, 2, false}, LineEndCase{10, 81, 13, 11, false},
                    LineEndCase{10, 40, 10, 11, false}, LineEndCase{23, 81, 10, 24, false},
                    LineEndCase{24, 1, 13, 24, true}, LineEndCase{24, 81, 13, 24, true},
                    LineEndCase{25, 30, 13, 24, true}, LineEndCase{25, 81, 10, 24, true}));

TEST(LineEndTest, CharacterAfterThePendingLineEndOfRow25GoesToRow24) {
  TextScreen screen = MenuScreen();
  screen.Locate(25, 80);
  screen.WriteChar('a');
  // The second character first carries out the line end left pending at 25,80. That scrolls rows 1
  // to 24 and goes to 24,1, while the 'a' stays, being outside the scrolled region.
  screen.WriteChar('b');
  EXPECT_EQ(screen.Cell(25, 80).code, 'a');
  EXPECT_EQ(screen.Cell(24, 1).code, 'b');
  EXPECT_EQ(screen.TakeScrolls(), (std::vector<ScreenScroll>{{1, 24, 1}}));
}

// ---- The cursor as the application asks for it ----

struct AskCase {
  // The second pair resolves a pending line end: 5,81 is reported as 6,1. From 24,81 and 25,81 the
  // answer is 24,1, the place after a scroll that has not happened yet.
  int row, column;
  int cursor_row, cursor_column;
};

void PrintTo(const AskCase& c, std::ostream* out) { *out << "at " << c.row << ":" << c.column; }

class CursorAskTest : public testing::TestWithParam<AskCase> {};

TEST_P(CursorAskTest, GivesWhereTheNextCharacterGoes) {
  const AskCase& ask = GetParam();
  TextScreen screen = MenuScreen();
  PlaceCursor(screen, ask.row, ask.column);
  // Row and Column give the stored place, with 81 while a line end is pending. They must be the
  // same after the question, as asking may not carry the line end out.
  const TextScreen before = screen;
  EXPECT_EQ(screen.CursorRow(), ask.cursor_row);
  EXPECT_EQ(screen.CursorColumn(), ask.cursor_column);
  EXPECT_EQ(screen.Row(), before.Row());
  EXPECT_EQ(screen.Column(), before.Column());
}

INSTANTIATE_TEST_SUITE_P(Places, CursorAskTest,
                         testing::Values(AskCase{5, 80, 5, 80}, AskCase{5, 81, 6, 1},
                                         AskCase{23, 81, 24, 1}, AskCase{24, 81, 24, 1},
                                         AskCase{25, 81, 24, 1}, AskCase{25, 3, 25, 3}));

// ---- PrintText, PrintNumber and the fit rule ----

struct PrintCase {
  const char* name;
  int row, column;
  Text text;
  // Adds a line end after the text. When the text has just filled the row, this uses up the
  // pending line end, so 80 characters from 5,1 end at 6,1 and not at 7,1.
  bool end_line;
  int first_row, first_column;  // where the text's first character stands
  int to_row, to_column;
};

std::ostream& operator<<(std::ostream& out, const PrintCase& print) { return out << print.name; }

class PrintTextTest : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintTextTest, PlacesTheItem) {
  const PrintCase& print = GetParam();
  TextScreen screen = MenuScreen();
  PlaceCursor(screen, print.row, print.column);
  screen.PrintText(print.text, print.end_line);
  EXPECT_EQ(screen.Row(), print.to_row);
  EXPECT_EQ(screen.Column(), print.to_column);
  int row = print.first_row;
  int column = print.first_column;
  for (const char character : print.text) {
    if (character == '\a') continue;  // a bell takes no cell
    // Follows the text over the right edge in the way the screen wraps it, so items longer than a
    // row can be checked cell by cell.
    if (column > TextScreen::kColumns) {
      ++row;
      column = 1;
    }
    // Stops at the first wrong cell, since one misplaced start would otherwise report a failure
    // for nearly every character after it.
    ASSERT_EQ(screen.Cell(row, column).code, static_cast<std::uint8_t>(character))
        << row << "," << column;
    ++column;
  }
  // If the text moved to another row to fit, nothing of it may stand on the row where the cursor
  // was.
  if (print.first_row != print.row && print.column <= TextScreen::kColumns) {
    EXPECT_TRUE(RowIsBlankIn(screen, print.row, 7, 1)) << "the line end left the row alone";
  }
}

// A text longer than the free cells of its row starts on the next one. Column 30 leaves 51 cells,
// so 100 characters go to row 4, fill it and end at 5,21. From column 1 a long text stays and
// wraps, as a new row would give no more room. Bells count towards the length though they take no
// cell: two letters and two bells are 4, too many for the 3 cells from column 78, so they move to
// row 6.
INSTANTIATE_TEST_SUITE_P(
    FitRule, PrintTextTest,
    testing::Values(PrintCase{"TwoFreeCellsForThree", 5, 79, "abc", false, 6, 1, 6, 4},
                    PrintCase{"OneFitsInColumn80", 5, 80, "a", false, 5, 80, 5, 81},
                    PrintCase{"PendingLineEndHasNoFreeCell", 5, 81, "a", false, 6, 1, 6, 2},
                    PrintCase{"ExactlyFills", 5, 78, "abc", false, 5, 78, 5, 81},
                    PrintCase{"EightyWithLineEnd", 5, 1, Text(80, 'w'), true, 5, 1, 6, 1},
                    PrintCase{"LongItemFromColumnOne", 5, 1, Text(100, 'l'), false, 5, 1, 6, 21},
                    PrintCase{"HundredFromColumn30", 3, 30, Text(100, 'h'), false, 4, 1, 5, 21},
                    PrintCase{"ControlCharactersCount", 5, 78, "ab\a\a", false, 6, 1, 6, 3},
                    PrintCase{"EmptyChangesNothing", 5, 40, "", false, 5, 40, 5, 40},
                    PrintCase{"EmptyAtPendingLineEnd", 5, 81, "", false, 5, 81, 5, 81},
                    PrintCase{"EmptyWithLineEnd", 5, 40, "", true, 5, 40, 6, 1},
                    PrintCase{"NulIsACharacter", 5, 1, Text("a\0b", 3), false, 5, 1, 5, 4},
                    PrintCase{"FitOnRow25ScrollsToRow24", 25, 79, "abc", false, 24, 1, 24, 4}));

TEST(PrintTextTest, ItemPastTheViewportBottomScrolls) {
  TextScreen screen = MenuScreen();
  screen.Locate(24, 1);
  // The 80 letters fill row 24, the next character scrolls once, and the closing line end scrolls
  // again. The first part thus ends on row 22, the rest on row 23, and the record holds a single
  // entry of 2 rows.
  screen.PrintText(Text(80, 'p') + Text(5, 'q'), true);
  EXPECT_EQ(Codes(screen, 22), Text(80, 'p'));
  EXPECT_EQ(Codes(screen, 23, 1, 5), "qqqqq");
  EXPECT_EQ(screen.Row(), 24);
  EXPECT_EQ(screen.TakeScrolls(), (std::vector<ScreenScroll>{{1, 24, 2}}));
}

struct NumberPrintCase {
  float value;
  int column;
  // The full item, with a blank in place of a plus sign and one blank after the number; both count
  // when deciding whether it fits.
  Text shown;
  int row, first_column;
};

void PrintTo(const NumberPrintCase& c, std::ostream* out) {
  // Trims a copy for the message; the case keeps its blanks, because the test compares them.
  Text shown = c.shown;
  while (!shown.empty() && shown.front() == ' ') shown.erase(0, 1);
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  *out << shown << " at column " << c.column;
}

class PrintNumberTest : public testing::TestWithParam<NumberPrintCase> {};

TEST_P(PrintNumberTest, WritesTheNumberAndABlankAsOneItem) {
  const NumberPrintCase& print = GetParam();
  TextScreen screen = MenuScreen();
  // On a cleared screen the blanks around the number would match even if they were never written;
  // over letters they have to be.
  LetterRows(screen);
  screen.Locate(10, print.column);
  screen.PrintNumber(print.value);
  EXPECT_EQ(Codes(screen, print.row, print.first_column, static_cast<int>(print.shown.size())),
            print.shown);
  EXPECT_EQ(screen.Row(), print.row);
  EXPECT_EQ(screen.Column(), print.first_column + static_cast<int>(print.shown.size()));
}

// The item for 57 has 4 characters. From column 77 it just fits and leaves the line end pending,
// from 78 it moves to row 11. The long number takes 14, so it fits at column 60 but not at 70,
// where 11 cells are free.
INSTANTIATE_TEST_SUITE_P(Items, PrintNumberTest,
                         testing::Values(NumberPrintCase{57.0f, 78, " 57 ", 11, 1},
                                         NumberPrintCase{57.0f, 77, " 57 ", 10, 77},
                                         NumberPrintCase{-57.0f, 1, "-57 ", 10, 1},
                                         NumberPrintCase{12345678.0f, 60, " 1.234568E+07 ", 10, 60},
                                         NumberPrintCase{12345678.0f, 70, " 1.234568E+07 ", 11,
                                                         1}));

// ---- ClearScreen ----

TEST(ClearScreenTest, BlanksAllCellsInTheCurrentAttribute) {
  // Starts on an uncleared screen with letters in its first colours, so the clear has to replace
  // both codes and attributes.
  TextScreen screen;
  LetterRows(screen);
  screen.SetColor(7, 1);
  // Column 80, so that the 'e' leaves a line end pending. The clear must drop it, or the cursor
  // would not stand in column 1.
  screen.Locate(12, 81 - 1);
  screen.WriteChar('e');
  screen.ClearScreen();
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    EXPECT_TRUE(RowIsBlankIn(screen, row, 7, 1)) << row;
  }
  EXPECT_EQ(screen.Row(), 1);
  EXPECT_EQ(screen.Column(), 1);
}

TEST(ClearScreenTest, DrawsTheKeyLineAfreshWhenOn) {
  TextScreen screen = MenuScreen();
  screen.ToggleKeyLine();
  // Changed after the key line was drawn, to show that the clear draws it again in the new colours
  // instead of keeping the old row 25.
  screen.SetColor(14, 4);
  screen.ClearScreen();
  EXPECT_TRUE(RowIsBlankIn(screen, 24, 14, 4));
  EXPECT_EQ(screen.Cell(25, 1), (ScreenCell{'1', 14, 4, false}));
  EXPECT_EQ(screen.Cell(25, 74), (ScreenCell{'0', 14, 4, false}));
}

TEST(ClearScreenTest, DropsTheScrollsBefore) {
  TextScreen screen = MenuScreen();
  screen.Locate(24, 1);
  // Records a viewport scroll on row 24. The clear then replaces the cells that scroll had moved,
  // so the record must be empty afterwards.
  screen.WriteChar(control::kEnter);
  screen.ClearScreen();
  EXPECT_TRUE(screen.TakeScrolls().empty());
}

// ---- Key line ----

TEST(KeyLineTest, ShowsTheFunctionKeyNumbersAndKeepsTheCursor) {
  TextScreen screen = MenuScreen();
  screen.SetColor(0, 7);
  // Drawing the key line writes to row 25, yet the cursor must return to its own row with the
  // pending line end intact.
  PlaceCursor(screen, 8, 81);
  screen.ToggleKeyLine();
  EXPECT_TRUE(screen.KeyLineOn());
  Text expected(80, ' ');
  // Key numbers stand 8 columns apart: key 1 at index 0, which is column 1, and key 9 at index 64,
  // column 65. Key 10 needs two digits, in columns 73 and 74.
  for (int key = 1; key <= 9; ++key)
    expected[static_cast<std::size_t>((key - 1) * 8)] = char('0' + key);
  expected[72] = '1';
  expected[73] = '0';
  EXPECT_EQ(Codes(screen, 25), expected);
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    EXPECT_EQ(screen.Cell(25, column).foreground, 0);
    EXPECT_EQ(screen.Cell(25, column).background, 7);
  }
  EXPECT_EQ(screen.Row(), 8);
  EXPECT_EQ(screen.Column(), TextScreen::kPendingColumn);
}

TEST(KeyLineTest, TwiceLeavesRow25BlankAndTheCursorInPlace) {
  TextScreen screen = MenuScreen();
  LetterRows(screen);
  screen.SetColor(3, 5);
  screen.Locate(4, 9);
  screen.ToggleKeyLine();
  // Switching off blanks row 25 in the current colours; the letters that stood there before the
  // key line do not come back.
  screen.ToggleKeyLine();
  EXPECT_FALSE(screen.KeyLineOn());
  EXPECT_TRUE(RowIsBlankIn(screen, 25, 3, 5));
  EXPECT_EQ(Codes(screen, 24), Text(80, 'X'));
  EXPECT_EQ(screen.Row(), 4);
  EXPECT_EQ(screen.Column(), 9);
}

// ---- StepBack ----

class StepBackTest : public testing::TestWithParam<MoveCase> {};

TEST_P(StepBackTest, GoesOnePlaceBackInReadingOrder) {
  const MoveCase& move = GetParam();
  TextScreen screen = MenuScreen();
  PlaceCursor(screen, move.row, move.column);
  const Text row_before = Codes(screen, move.row);
  // Unlike the left arrow code, which stays at 25,1, this step crosses from row 25 to 24,80. It
  // stops at 1,1, and from the pending column it returns to column 80.
  screen.StepBack();
  EXPECT_EQ(screen.Row(), move.to_row);
  EXPECT_EQ(screen.Column(), move.to_column);
  EXPECT_EQ(Codes(screen, move.row), row_before);
}

INSTANTIATE_TEST_SUITE_P(Places, StepBackTest,
                         testing::Values(MoveCase{5, 10, 0, 5, 9}, MoveCase{5, 1, 0, 4, 80},
                                         MoveCase{5, 81, 0, 5, 80}, MoveCase{1, 1, 0, 1, 1},
                                         MoveCase{25, 1, 0, 24, 80}, MoveCase{1, 2, 0, 1, 1}));

// ---- Change records ----

TEST(ChangeRecordTest, ScrollsOfTheSameRegionMerge) {
  TextScreen screen = MenuScreen();
  screen.Locate(24, 1);
  screen.PrintText("", true);
  screen.PrintText("", true);
  // Takes its own cursor from the screen here, on row 24, so the later move of the screen's cursor
  // to row 25 does not shift where plain output begins.
  PlainOutput plain(screen);
  screen.Locate(25, 1);
  // The first line break brings plain output from row 24 to row 25 without a scroll; the second
  // scrolls rows 1 to 25.
  for (const char byte : Text("\r\n\r\n")) plain.Write(static_cast<std::uint8_t>(byte));
  screen.Locate(24, 1);
  screen.WriteChar(control::kLineFeed);
  // Neighbouring scrolls of one region add up, as the first two did. The last one stays separate
  // from them because a scroll of another region lies between, and replaying them in a different
  // order would give other rows.
  EXPECT_EQ(screen.TakeScrolls(), (std::vector<ScreenScroll>{{1, 24, 2}, {1, 25, 1}, {1, 24, 1}}));
  EXPECT_TRUE(screen.TakeScrolls().empty());
}

TEST(ChangeRecordTest, MarksWhatTheRendererMustShow) {
  // Something to show means more than cells: a moved cursor, a cursor made visible and a bell
  // count as well.
  const std::vector<std::pair<const char*, std::function<void(TextScreen&)>>> changing = {
      {"write", [](TextScreen& screen) { screen.WriteChar('a'); }},
      {"locate", [](TextScreen& screen) { screen.Locate(9, 9); }},
      {"line end", [](TextScreen& screen) { screen.WriteChar(control::kEnter); }},
      {"step back", [](TextScreen& screen) { screen.StepBack(); }},
      {"key line", [](TextScreen& screen) { screen.ToggleKeyLine(); }},
      {"show cursor", [](TextScreen& screen) { screen.ShowCursor(CursorShape::kUnderline); }},
      {"bell", [](TextScreen& screen) { screen.WriteChar(control::kBell); }},
      {"plain", [](TextScreen& screen) { PlainOutput(screen).Write('p'); }},
  };
  for (const auto& [name, operation] : changing) {
    SCOPED_TRACE(name);
    TextScreen screen = MenuScreen();
    screen.Locate(3, 3);
    screen.MarkShown();
    EXPECT_FALSE(screen.Changed());
    operation(screen);
    EXPECT_TRUE(screen.Changed());
  }
  // Steps with no visible effect must not ask for a redraw: a colour waits for later characters,
  // and the cursor is already at 3,3 and already hidden.
  const std::vector<std::pair<const char*, std::function<void(TextScreen&)>>> unchanging = {
      {"colour", [](TextScreen& screen) { screen.SetColor(1, 2); }},
      {"same place", [](TextScreen& screen) { screen.Locate(3, 3); }},
      {"asking", [](TextScreen& screen) { (void)(screen.CursorRow() + screen.CursorColumn()); }},
      {"hidden cursor", [](TextScreen& screen) { screen.HideCursor(); }},
      {"empty text", [](TextScreen& screen) { screen.PrintText("", false); }},
  };
  for (const auto& [name, operation] : unchanging) {
    SCOPED_TRACE(name);
    TextScreen screen = MenuScreen();
    screen.Locate(3, 3);
    screen.MarkShown();
    operation(screen);
    EXPECT_FALSE(screen.Changed());
  }
}

// The rows whose cells an operation changes, as the renderer is told.
std::vector<int> ChangedRows(const TextScreen& screen) {
  std::vector<int> rows;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (screen.RowChanged(row)) rows.push_back(row);
  }
  return rows;
}

// Both ends are included, so 1 to 25 names the full screen.
std::vector<int> RowRange(int first, int last) {
  std::vector<int> rows;
  for (int row = first; row <= last; ++row) rows.push_back(row);
  return rows;
}

TEST(ChangeRecordTest, NamesTheRowsWhoseCellsChanged) {
  // Starting at 3,3, these cases pin down the rows reported for redrawing. Cursor moves and bells
  // name none, though the test above counts them as a change.
  const std::vector<std::tuple<const char*, std::function<void(TextScreen&)>, std::vector<int>>>
      cases = {
          {"write", [](TextScreen& screen) { screen.WriteChar('a'); }, {3}},
          {"characters across the right edge",
           [](TextScreen& screen) {
             // 78 characters fill columns 3 to 80 and the last two wrap, so both rows change.
             for (int i = 0; i < 80; ++i) screen.WriteChar('x');
           },
           {3, 4}},
          {"a text too long for the row",
           [](TextScreen& screen) { screen.PrintText(Text(80, 'x'), false); },
           {4}},
          {"tab", [](TextScreen& screen) { screen.WriteChar(control::kTab); }, {3}},
          {"scroll of the viewport",
           [](TextScreen& screen) {
             screen.Locate(24, 1);
             // Blank rows count too: the screen was cleared, so the scroll leaves the same
             // contents, yet the 24 moved rows are reported.
             screen.PrintText("", true);
           },
           RowRange(1, 24)},
          {"clear", [](TextScreen& screen) { screen.ClearScreen(); }, RowRange(1, 25)},
          {"key line", [](TextScreen& screen) { screen.ToggleKeyLine(); }, {25}},
          {"plain output", [](TextScreen& screen) { PlainOutput(screen).Write('p'); }, {3}},
          {"plain line feed on row 25",
           [](TextScreen& screen) {
             screen.Locate(25, 1);
             PlainOutput(screen).Write(control::kLineFeed);
           },
           RowRange(1, 25)},
          {"cursor moves only",
           [](TextScreen& screen) {
             screen.Locate(9, 9);
             screen.StepBack();
             // A line end on row 9 goes to row 10 without scrolling, so no cells change.
             screen.WriteChar(control::kEnter);
             screen.ShowCursor(CursorShape::kHalfBlock);
           },
           {}},
          {"bell", [](TextScreen& screen) { screen.WriteChar(control::kBell); }, {}},
      };
  for (const auto& [name, operation, rows] : cases) {
    SCOPED_TRACE(name);
    TextScreen screen = MenuScreen();
    screen.Locate(3, 3);
    screen.MarkShown();
    // Shows that MarkShown reset the row marks; otherwise rows from the setup clear would be mixed
    // into the result.
    EXPECT_TRUE(ChangedRows(screen).empty());
    operation(screen);
    EXPECT_EQ(ChangedRows(screen), rows);
  }
}

TEST(ChangeRecordTest, EveryRowCountsAsChangedAtFirst) {
  TextScreen screen;
  // Nothing has been shown yet, so the first drawing has to cover the full screen, even where
  // cells are still blank.
  EXPECT_EQ(ChangedRows(screen), RowRange(1, 25));
}

TEST(ChangeRecordTest, CursorShapeAndVisibility) {
  TextScreen screen = MenuScreen();
  screen.ShowCursor(CursorShape::kHalfBlock);
  EXPECT_TRUE(screen.CursorVisible());
  EXPECT_EQ(screen.Shape(), CursorShape::kHalfBlock);
  screen.MarkShown();
  // The cursor is already visible and in the same place, so the shape alone must bring about the
  // change.
  screen.ShowCursor(CursorShape::kUnderline);
  EXPECT_TRUE(screen.Changed()) << "a new shape must be shown";
  screen.HideCursor();
  EXPECT_FALSE(screen.CursorVisible());
}

// ---- Plain output ----

// Writes bytes as plain output.
void Plain(PlainOutput& plain, const Text& bytes) {
  for (const char byte : bytes) plain.Write(static_cast<std::uint8_t>(byte));
}

TEST(PlainOutputTest, StartsAtTheCursorAndKeepsTheCellColours) {
  TextScreen screen = MenuScreen();
  screen.SetColor(14, 4);
  screen.Locate(5, 10);
  screen.PrintText("xy", false);
  // Neither these colours nor 14 on 4 of the text before may appear in plain characters, which
  // take the 7 on 1 already in the cells they overwrite.
  screen.SetColor(2, 3);
  PlainOutput plain(screen);
  Plain(plain, "ab");
  EXPECT_EQ(screen.Cell(5, 12), (ScreenCell{'a', 7, 1, false}));
  EXPECT_EQ(screen.Cell(5, 13), (ScreenCell{'b', 7, 1, false}));
  EXPECT_EQ(plain.Row(), 5);
  EXPECT_EQ(plain.Column(), 14);
  EXPECT_EQ(screen.Row(), 5) << "plain characters leave the screen's cursor";
  EXPECT_EQ(screen.Column(), 12);
}

TEST(PlainOutputTest, PendingLineEndStartsInColumn80) {
  TextScreen screen = MenuScreen();
  PlaceCursor(screen, 7, 81);
  // Plain output has no pending column here: it begins on the last cell of row 7, while CursorRow
  // and CursorColumn would report 8,1 for the same place.
  PlainOutput plain(screen);
  EXPECT_EQ(plain.Row(), 7);
  EXPECT_EQ(plain.Column(), 80);
}

struct PlainBreakCase {
  // Plain output may go down to row 25, but the screen's cursor stops at 24. A break on row 24
  // thus parts them without a scroll, and one on row 25 scrolls the full screen.
  int row;
  int plain_row_after, screen_row_after;
  bool scrolls;
};

void PrintTo(const PlainBreakCase& c, std::ostream* out) { *out << "line break on row " << c.row; }

class PlainLineBreakTest : public testing::TestWithParam<PlainBreakCase> {};

TEST_P(PlainLineBreakTest, MovesBothCursors) {
  const PlainBreakCase& line = GetParam();
  TextScreen screen = MenuScreen();
  LetterRows(screen);
  screen.SetColor(6, 2);
  screen.Locate(line.row, 30);
  PlainOutput plain(screen);
  Plain(plain, "\r\n");
  EXPECT_EQ(plain.Row(), line.plain_row_after);
  EXPECT_EQ(plain.Column(), 1);
  EXPECT_EQ(screen.Row(), line.screen_row_after);
  EXPECT_EQ(screen.Column(), 1);
  if (line.scrolls) {
    EXPECT_EQ(screen.TakeScrolls(), (std::vector<ScreenScroll>{{1, 25, 1}}));
    EXPECT_EQ(Codes(screen, 1), Text(80, 'B'));
    // The region is 25 rows high here, so the old row 25 moves up to row 24, which a viewport
    // scroll would not do.
    EXPECT_EQ(Codes(screen, 24), Text(79, 'Y') + " ");
    // The row scrolled in takes the current colours, although plain characters keep those of their
    // cells.
    EXPECT_TRUE(RowIsBlankIn(screen, 25, 6, 2));
  } else {
    EXPECT_TRUE(screen.TakeScrolls().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PlainLineBreakTest,
                         testing::Values(PlainBreakCase{3, 4, 4, false},
                                         PlainBreakCase{23, 24, 24, false},
                                         PlainBreakCase{24, 25, 24, false},
                                         PlainBreakCase{25, 25, 24, true}));

TEST(PlainOutputTest, LoneCarriageReturnAndLineFeed) {
  TextScreen screen = MenuScreen();
  screen.Locate(5, 30);
  PlainOutput plain(screen);
  Plain(plain, "ab\r");
  EXPECT_EQ(plain.Column(), 1);
  EXPECT_EQ(plain.Row(), 5);
  // The carriage return from the call before does not count here, since the 'c' came between it
  // and the line feed.
  Plain(plain, "c\n");
  EXPECT_EQ(plain.Row(), 6);
  EXPECT_EQ(plain.Column(), 2) << "a line feed keeps the column";
  EXPECT_EQ(screen.Row(), 5) << "without its carriage return it is no line break";
  EXPECT_EQ(screen.Column(), 30);
  // A bell between the two is enough to break the pair, though it takes no cell and is still
  // counted.
  Plain(plain, "\r\a\n");
  EXPECT_EQ(screen.Row(), 5) << "the line feed must follow the carriage return directly";
  EXPECT_EQ(screen.TakeBells(), 1);
  EXPECT_EQ(Codes(screen, 5, 30, 2), "ab");
  EXPECT_EQ(screen.Cell(5, 1).code, 'c');
}

TEST(PlainOutputTest, WrapsAtTheRightEdgeAndScrollsFromTheBottomRow) {
  TextScreen screen = MenuScreen();
  screen.Locate(25, 79);
  PlainOutput plain(screen);
  // The first two characters fill columns 79 and 80 of row 25. The wrap scrolls the full screen,
  // so they end up on row 24 and the third stands at 25,1.
  Plain(plain, "abc");
  EXPECT_EQ(Codes(screen, 24, 79, 2), "ab");
  EXPECT_EQ(screen.Cell(25, 1).code, 'c');
  EXPECT_EQ(plain.Row(), 25);
  EXPECT_EQ(plain.Column(), 2);
  EXPECT_EQ(screen.TakeScrolls(), (std::vector<ScreenScroll>{{1, 25, 1}}));
}

TEST(PlainOutputTest, BeginsAfterThePendingStartScroll) {
  TextScreen screen(25, 5);
  // Creating plain output releases the scroll owed from a start on row 25, before a byte is
  // written, and takes row 24 as its start. Merely asking for the cursor leaves that scroll
  // waiting.
  PlainOutput plain(screen);
  EXPECT_EQ(plain.Row(), 24);
  EXPECT_EQ(plain.Column(), 5);
  EXPECT_EQ(screen.TakeScrolls(), (std::vector<ScreenScroll>{{1, 24, 1}}));
}

}  // namespace
}  // namespace voradial
