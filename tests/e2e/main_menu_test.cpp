// The main menu on a real terminal: the start screen, the choice entry and its refusals.
#include <gtest/gtest.h>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

// Starts the program in a scratch directory, types at its main menu and checks the screen, the
// cursor and the exit status. The fixture writes the directory file first, so it is in place
// before a test starts its session. Most tests then wait for the menu, type an entry ending in \r
// and poll until the expected screen appears, because the program draws in its own time. A quiet
// period afterwards shows that it has settled or is still waiting for a key. Many checks rely on
// the entry starting at row 7, column 25.
class MainMenu : public ::testing::Test {
 protected:
  // Two cities are enough to check the listing order; choice 2 shows the starred lines without
  // their star. The paste test searches for 201 and 216 from the same data.
  MainMenu() {
    directory_.Write("voradial.dat", DirectoryLines({"#201 New Jersey", "*Jersey City, NJ",
                                                     "  200 216", "*Fort Lee, NJ", "  224 242"}));
  }
  ScratchDirectory directory_;
};

TEST_F(MainMenu, StartScreenIsLightGreyOnBlueWithThePromptOnRow7) {
  TerminalSession session(ProgramIn(directory_.Path()));
  Rows rows = {
      {1, ""},
      {2, kTitle},
      {3, ""},
      {4, "    1) Search For Area Code And Exchange"},
      {5, "    2) Display List Of Reachable Cities"},
      {6, "    3) Quit"},
      {7, "         Your Choice  ?"},
  };
  // Rows below the prompt are expected to be blank, so leftovers anywhere on the screen fail the
  // test.
  for (int row = 8; row <= 25; ++row) rows[row] = "";
  const auto every_cell_grey_on_blue = [&] {
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        if (session.ForegroundAt(row, column) != 7 || session.BackgroundAt(row, column) != 1 ||
            session.BlinkAt(row, column)) {
          return false;
        }
      }
    }
    return true;
  };
  ASSERT_TRUE(Eventually(session, [&] {
    // Nine blanks, "Your Choice" and two more blanks put the question mark in column 23. The
    // expected row text ends there, so the blank in column 24 is checked by its code, and the
    // entry begins in column 25.
    return RowsAre(session, rows) && every_cell_grey_on_blue() && session.CodeAt(7, 23) == '?' &&
           session.CodeAt(7, 24) == ' ' && session.CursorRow() == 7 &&
           session.CursorColumn() == 25 && session.CursorVisible();
  }));
}

TEST_F(MainMenu, OutOfRangeChoicesAskAgainOnRow7) {
  // 3.5 is refused although its whole part is 3, and an empty line is treated like an out-of-range
  // number. Each entry gets a new session, so no text from an earlier one is on row 7.
  for (const char* entry : {"0", "-1", "4", "3.5", ""}) {
    TerminalSession session(ProgramIn(directory_.Path()));
    ASSERT_TRUE(WaitForMenu(session));
    session.Type(std::string(entry) + "\r");
    // The old entry stays visible right of the new prompt, no part of the next entry.
    ASSERT_TRUE(Eventually(session, [&] {
      // The trim matters for the empty entry, where the expected text would otherwise end in the
      // prompt's blank.
      return session.CursorRow() == 7 && session.CursorColumn() == 25 && session.CursorVisible() &&
             RowsAre(session, {{7, TrimmedRight("         Your Choice  ? " + std::string(entry))},
                               {8, ""},
                               {9, ""}});
    })) << entry;
    // For the empty entry the screen already looked like this before Enter, so the quiet time
    // gives a wrong redraw or exit the chance to show.
    ASSERT_TRUE(session.Quiet(100ms));
    EXPECT_TRUE(session.Running()) << entry;
  }
}

struct RefusalCase {
  const char* entry;
  std::vector<std::string> rows_from_8;  // rows 8, 9, ... as shown
  int prompt_row;                        // where "? " asks again
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << "entry " << c.entry; }

// MainMenu is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MainMenuRefusal : public MainMenu, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MainMenuRefusal, ShowsTheReasonAndAsksBelow) {
  const RefusalCase& c = GetParam();
  TerminalSession session(ProgramIn(directory_.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type(std::string(c.entry) + "\r");
  Rows rows{{7, std::string("         Your Choice  ? ") + c.entry}};
  for (std::size_t i = 0; i < c.rows_from_8.size(); ++i)
    rows[8 + static_cast<int>(i)] = c.rows_from_8[i];
  ASSERT_TRUE(Eventually(session, [&] {
    // The short prompt "? " takes two columns, so its entry starts in column 3.
    return session.CursorRow() == c.prompt_row && session.CursorColumn() == 3 &&
           session.CursorVisible() && RowsAre(session, rows);
  }));
  // A valid but out-of-range number sends the prompt back to row 7.
  session.Type("7\r");
  ASSERT_TRUE(Eventually(session, [&] {
    return session.CursorRow() == 7 && session.CursorColumn() == 25 &&
           session.RowText(c.prompt_row, true) == "? 7";
  }));
}

// The prompt row is the last of the listed rows: three rows from row 8 end on row 10, four on row
// 11. 1e39 is beyond the largest single-precision number, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Entries, MainMenuRefusal,
    ::testing::Values(RefusalCase{"abc", {"", "Redo from start", "?"}, 10},
                      RefusalCase{"1e39", {"", "Overflow", "Redo from start", "?"}, 11},
                      RefusalCase{"40000%", {"", "Type mismatch", "Redo from start", "?"}, 11}));

TEST_F(MainMenu, TypingOverAnOldEntryGivesOnlyTheNewOne) {
  TerminalSession session(ProgramIn(directory_.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("123\r");
  // Typing 123 leaves the cursor in column 28. Column 25 with the 1 still there means that the
  // entry was refused and the prompt is back.
  ASSERT_TRUE(session.WaitFor(
      [&] { return session.CursorColumn() == 25 && session.CodeAt(7, 25) == '1'; }));
  // The 2 replaces only the first old digit, so row 7 reads 223. Taken as a whole that would be
  // out of range, so the listing after Enter proves that the entry was just 2.
  session.Type("2");
  ASSERT_TRUE(Eventually(session, [&] {
    return session.CursorColumn() == 26 &&
           session.RowText(7, true) == "         Your Choice  ? 223";
  }));
  session.Type("\r");
  // 2 starts the listing on the row below the choice.
  ASSERT_TRUE(ShowsRows(session, {{8, "Jersey City, NJ"}, {9, "Fort Lee, NJ"}}));
}

TEST_F(MainMenu, CtrlCWritesBreakAndWaitsForAKey) {
  TerminalSession session(ProgramIn(directory_.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("12\x1b[D\x1b[D");
  // The cursor was in column 25 before any key as well, so the 2 in column 26 is needed to know
  // that the keys were taken.
  ASSERT_TRUE(session.WaitFor(
      [&] { return session.CursorColumn() == 25 && session.CodeAt(7, 26) == '2'; }));
  session.Type("\x03");
  // The cursor stands on the 1, yet the break text goes behind the whole entry and overwrites none
  // of it.
  ASSERT_TRUE(ShowsRows(session, {{7, "         Your Choice  ? 12*Break*"}, {8, kHitAnyKey}}));
  ASSERT_TRUE(session.Quiet(300ms));
  ASSERT_TRUE(session.Running());
  session.Type("x");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_TRUE(session.CursorVisible());
}

TEST_F(MainMenu, CtrlTShowsAndHidesTheKeyLine) {
  TerminalSession session(ProgramIn(directory_.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("1\x14");
  std::string expected(80, ' ');
  for (int key = 1; key <= 10; ++key) {
    const std::string number = std::to_string(key);
    // Each key number starts a field of 8 columns: key 1 at offset 0, key 10 at offset 72, which
    // is column 73.
    expected.replace(static_cast<std::size_t>((key - 1) * 8), number.size(), number);
  }
  ASSERT_TRUE(Eventually(session, [&] {
    return session.RowText(25) == expected && session.ForegroundAt(25, 1) == 7 &&
           session.BackgroundAt(25, 80) == 1 && session.CursorRow() == 7 &&
           session.CursorColumn() == 26;
  }));
  // Switching the key line off must blank row 25 and leave the entry on row 7 as it was.
  session.Type("\x14");
  ASSERT_TRUE(Eventually(session, [&] {
    return RowIsBlankGreyOnBlue(session, 25) &&
           session.RowText(7, true) == "         Your Choice  ? 1";
  }));
}

TEST_F(MainMenu, ChoiceThreeEndsWithTheMenuLeftOnScreen) {
  TerminalSession session(ProgramIn(directory_.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("3\r");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.RowText(2, true), kTitle);
  EXPECT_EQ(session.RowText(7, true), "         Your Choice  ? 3");
  EXPECT_EQ(session.RowText(8, true), "");
  EXPECT_TRUE(session.CursorVisible());
  // The cursor is left at the start of the row below the choice, so later terminal output does not
  // overwrite the menu.
  EXPECT_EQ(session.CursorRow(), 8);
  EXPECT_EQ(session.CursorColumn(), 1);
}

TEST_F(MainMenu, KeysTypedBeforeTheMenuIsDrawnAreTakenInOrder) {
  TerminalSession session(ProgramIn(directory_.Path()));
  // There is no wait for the menu here on purpose. The 9 is refused and the 2 is written over it,
  // so row 7 ends up with 2 alone.
  session.Type("9\r2\r");
  ASSERT_TRUE(ShowsRows(session, {{7, "         Your Choice  ? 2"}, {8, "Jersey City, NJ"}}));
}

TEST_F(MainMenu, HundredsOfKeysPastedAtOnceAreTakenInOrder) {
  TerminalSession session(ProgramIn(directory_.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  std::string paste;
  // One round is 15 keys, so 30 rounds and the final choice make 452. A single lost or swapped key
  // would put later keys at the wrong prompt.
  for (int round = 0; round < 30; ++round) paste += "1\r201\r216\rx2\r  ";  // a search, a listing
  paste += "3\r";
  ASSERT_GT(paste.size(), 400u);
  session.Type(paste);
  ASSERT_TRUE(session.WaitForExit(20000ms)) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
  // The second blank after each listing is typed at the menu, in front of the next choice.
  EXPECT_EQ(session.RowText(7, true), "         Your Choice  ?  3");
}

TEST_F(MainMenu, ChoiceFromARedirectedInput) {
  SessionOptions options = ProgramIn(directory_.Path());
  options.stdin_kind = StreamKind::kPipe;
  // A carriage return ends the line in piped input just as Enter does at the keyboard.
  options.stdin_bytes = "3\r";
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
}

TEST_F(MainMenu, RedirectedInputEndingMidLineIsInputPastEndOfFile) {
  SessionOptions options = ProgramIn(directory_.Path());
  options.stdin_kind = StreamKind::kPipe;
  // No line end follows, so the input runs out in the middle of the entry. That is a run-time
  // error with status 255, and 12 is not taken as a choice.
  options.stdin_bytes = "12";
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 255);
  EXPECT_EQ(session.RowText(7, true), "         Your Choice  ? 12");
  EXPECT_TRUE(IsReportRow(session.RowText(8, true), "Input past end of file")) << session.Dump();
  EXPECT_EQ(session.RowText(9, true), "");
  // Unlike after Ctrl-C, the program ends without asking for a key.
  EXPECT_FALSE(session.FindText(kHitAnyKey).has_value());
}

TEST_F(MainMenu, FractionsSearchAndTheRoundingDecides) {
  // The results fit single precision, where numbers between 2 and 4 lie about 2.4e-7 apart.
  // 2.0000002 becomes about 2.00000024, is not equal to 2 and searches, while 2.9999999 rounds to
  // exactly 3 and quits.
  for (const char* entry : {"1.5", "2.5", "2.0000002"}) {
    TerminalSession session(ProgramIn(directory_.Path()));
    ASSERT_TRUE(WaitForMenu(session));
    session.Type(std::string(entry) + "\r");
    ASSERT_TRUE(session.WaitForRowText(4, "Enter area code and exchange to search for")) << entry;
  }
  TerminalSession session(ProgramIn(directory_.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2.9999999\r");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
}  // namespace voradial::e2e
