// The number entry of the main menu on a real terminal, key by key: the editing keys as
// the terminal sends them, insert mode, the bell, the line limit and the right edge.
#include <gtest/gtest.h>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

// Keys as an xterm sends them.
const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kHome = "\x1b[H";
const std::string kEnd = "\x1b[F";
const std::string kIns = "\x1b[2~";
const std::string kDel = "\x1b[3~";
const std::string kCtrlLeft = "\x1b[1;5D";
const std::string kCtrlRight = "\x1b[1;5C";
const std::string kCtrlEnd = "\x1b[1;5F";

const std::string kListingStart = "Jersey City, NJ";
const std::string kSearchPrompt = "Enter area code and exchange to search for";

class NumberEntryKeys : public ::testing::Test {
 protected:
  NumberEntryKeys() {
    directory_.Write("voradial.dat",
                     DirectoryLines({"#201 New Jersey", "*Jersey City, NJ", "  200 216"}));
  }

  // Starts the program and waits for the menu's question.
  std::unique_ptr<TerminalSession> Start() {
    auto session = std::make_unique<TerminalSession>(ProgramIn(directory_.Path()));
    EXPECT_TRUE(WaitForMenu(*session)) << session->Dump();
    return session;
  }

  // Types each step on its own, letting the program take it before the next one (so that
  // a lone Esc is not read as the start of a longer key: the test waits until the entry
  // it erases is gone, however long a busy machine takes).
  static void TypeSteps(TerminalSession& session, const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      session.Type(step);
      if (step == "\x1b") {
        ASSERT_TRUE(Eventually(session, [&] {
          return session.RowText(7, true) == "         Your Choice  ?" &&
                 session.CursorColumn() == 25;
        }));
      }
      ASSERT_TRUE(session.Quiet(80ms)) << session.Dump();
    }
  }

  ScratchDirectory directory_;
};

struct CursorCase {
  const char* name;
  std::vector<std::string> steps;
  int column;  // where the cursor shows on row 7 afterwards
};

void PrintTo(const CursorCase& c, std::ostream* out) { *out << c.name; }

class NumberEntryCursor : public NumberEntryKeys,
                          public ::testing::WithParamInterface<CursorCase> {};

TEST_P(NumberEntryCursor, ShowsWhereTheEntryCursorStands) {
  const CursorCase& c = GetParam();
  auto session = Start();
  TypeSteps(*session, c.steps);
  EXPECT_TRUE(Eventually(*session, [&] {
    return session->CursorRow() == 7 && session->CursorColumn() == c.column &&
           session->CursorVisible();
  }));
  EXPECT_TRUE(session->Running());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, NumberEntryCursor,
    ::testing::Values(
        CursorCase{"RightBehindTheLastCharacterTypesABlank", {"2", kRight}, 27},
        CursorCase{"TabAtThreePutsInFiveBlanks", {"123", "\t"}, 33},
        CursorCase{"TabAtEightPutsInEight", {"12345678", "\t"}, 41},
        CursorCase{"CtrlRightStopsOnTheNextWord", {"12 ab+cd 99", kHome, kCtrlRight}, 28},
        CursorCase{"CtrlFStopsOnTheNextWord", {"12 ab+cd 99", "\x0b", "\x06", "\x06"}, 31},
        CursorCase{"CtrlLeftGoesToTheWordStart", {"12 ab+cd 99", kCtrlLeft}, 34},
        CursorCase{"CtrlBPassesTheBlankThenTheWord", {"12 ab+cd 99", "\x02", "\x02"}, 31},
        CursorCase{"CtrlKGoesToTheStart", {"23", "\x0b"}, 25},
        CursorCase{"CtrlBackslashMovesRight", {"23", "\x0b", "\x1c"}, 26},
        CursorCase{"CtrlNGoesToTheEnd", {"23", kHome, "\x0e"}, 27},
        CursorCase{"CtrlBracketMovesLeft", {"23", "\x1d"}, 26},
        CursorCase{"EndGoesBehindTheLine", {"23", kHome, kEnd}, 27}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

enum class Outcome { kListing, kSearch };

struct ValueCase {
  const char* name;
  std::vector<std::string> steps;  // the last one ends with Enter
  Outcome outcome;                 // 2 lists the cities, 2.5 searches
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class NumberEntryValue : public NumberEntryKeys, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(NumberEntryValue, EditedLineGivesTheChoice) {
  const ValueCase& c = GetParam();
  auto session = Start();
  TypeSteps(*session, c.steps);
  if (c.outcome == Outcome::kListing) {
    EXPECT_TRUE(session->WaitForRowText(8, kListingStart)) << session->Dump();
  } else {
    EXPECT_TRUE(session->WaitForRowText(4, kSearchPrompt)) << session->Dump();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, NumberEntryValue,
    ::testing::Values(
        ValueCase{"BackspaceOnTheFirstCharacterRemovesIt",
                  {"12", kHome, "\x7f", "\r"},
                  Outcome::kListing},
        ValueCase{
            "DelRemovesTheCharacterUnderTheCursor", {"32", kHome, kDel, "\r"}, Outcome::kListing},
        ValueCase{"CtrlECutsAtTheCursor", {"2345", kHome, kRight, "\x05", "\r"}, Outcome::kListing},
        ValueCase{
            "CtrlEndCutsAtTheCursor", {"2345", kHome, kRight, kCtrlEnd, "\r"}, Outcome::kListing},
        ValueCase{"EscErasesTheEntry", {"99", "\x1b", "2\r"}, Outcome::kListing},
        ValueCase{"CtrlUErasesTheEntry", {"99", "\x15", "2\r"}, Outcome::kListing},
        ValueCase{
            "EnterOnTheFirstCharacterTakesTheWholeLine", {"2", kLeft, "\r"}, Outcome::kListing},
        ValueCase{"InsInsertsBeforeTheCursor", {".5", kHome, kIns, "2\r"}, Outcome::kSearch},
        ValueCase{"CtrlRInsertsBeforeTheCursor", {".5", kHome, "\x12", "2\r"}, Outcome::kSearch},
        ValueCase{"InsTwiceOverwritesAgain", {"5", kHome, kIns, kIns, "2\r"}, Outcome::kListing},
        ValueCase{"LeftTurnsInsertModeOff", {"5", kHome, kIns, kLeft, "2\r"}, Outcome::kListing},
        ValueCase{
            "CtrlEnterTurnsInsertModeOff", {"5", kHome, kIns, "\n", "2\r"}, Outcome::kListing},
        ValueCase{"DelKeepsInsertModeOn", {"x5", kHome, kIns, kDel, "2.\r"}, Outcome::kSearch},
        ValueCase{"TabKeepsInsertModeOnAndInsertsBlanks",
                  {"5", kHome, kIns, "\t", "2.\r"},
                  Outcome::kSearch},
        ValueCase{"BackspaceKeepsInsertModeOn", {"2.x", kIns, "\x7f", "5\r"}, Outcome::kSearch},
        ValueCase{"KeyLineTwiceChangesNothing", {"2", "\x14", "\x14", "\r"}, Outcome::kListing},
        ValueCase{
            "FunctionKeysChangeNothing", {"2", "\x1bOP", "\x1b[24~", "\r"}, Outcome::kListing}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct BellCase {
  const char* name;
  std::string key;
  int bells;
};

void PrintTo(const BellCase& c, std::ostream* out) { *out << c.name; }

class NumberEntryBell : public NumberEntryKeys, public ::testing::WithParamInterface<BellCase> {};

TEST_P(NumberEntryBell, RingsOrStaysSilentAndChangesNothing) {
  const BellCase& c = GetParam();
  auto session = Start();
  TypeSteps(*session, {"2"});
  const int before = session->BellCount();
  TypeSteps(*session, {c.key});
  // Ctrl-L clears nothing.
  EXPECT_TRUE(Eventually(*session, [&] {
    return session->BellCount() - before == c.bells &&
           RowsAre(*session, {{1, ""}, {2, kTitle}, {7, "         Your Choice  ? 2"}}) &&
           session->CursorColumn() == 26;
  }));
  ASSERT_TRUE(session->Quiet(100ms));
  EXPECT_EQ(session->BellCount() - before, c.bells) << "no bell more";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NumberEntryBell,
    ::testing::Values(BellCase{"Up", "\x1b[A", 1}, BellCase{"Down", "\x1b[B", 1},
                      BellCase{"CtrlHome", "\x1b[1;5H", 1}, BellCase{"CtrlPgDn", "\x1b[6;5~", 1},
                      BellCase{"PgUp", "\x1b[5~", 1}, BellCase{"ShiftTab", "\x1b[Z", 1},
                      BellCase{"CtrlG", "\x07", 1}, BellCase{"CtrlL", "\x0c", 1},
                      BellCase{"CtrlCaret", "\x1e", 1}, BellCase{"CtrlUnderscore", "\x1f", 1},
                      BellCase{"F1", "\x1bOP", 0}, BellCase{"F5", "\x1b[15~", 0},
                      BellCase{"F10", "\x1b[21~", 0}, BellCase{"F11", "\x1b[23~", 0},
                      BellCase{"F12", "\x1b[24~", 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct PrintableCase {
  const char* name;
  std::string typed;
  int code;  // the code shown in column 25
};

void PrintTo(const PrintableCase& c, std::ostream* out) { *out << c.name; }

class NumberEntryPrintable : public NumberEntryKeys,
                             public ::testing::WithParamInterface<PrintableCase> {};

// Control codes without an editing function are characters of the line like any other;
// none of them stops, suspends or quits the program on the way.
TEST_P(NumberEntryPrintable, IsShownAndRefused) {
  const PrintableCase& c = GetParam();
  auto session = Start();
  session->Type(c.typed);
  ASSERT_TRUE(Eventually(
      *session, [&] { return session->CursorColumn() == 26 && session->CodeAt(7, 25) == c.code; }));
  session->Type("\r");
  EXPECT_TRUE(session->WaitForRowText(9, "Redo from start")) << session->Dump();
  EXPECT_TRUE(session->Running());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, NumberEntryPrintable,
    ::testing::Values(PrintableCase{"CtrlA", "\x01", 1}, PrintableCase{"CtrlD", "\x04", 4},
                      PrintableCase{"CtrlO", "\x0f", 15}, PrintableCase{"CtrlP", "\x10", 16},
                      PrintableCase{"CtrlQ", "\x11", 17}, PrintableCase{"CtrlS", "\x13", 19},
                      PrintableCase{"CtrlV", "\x16", 22}, PrintableCase{"CtrlW", "\x17", 23},
                      PrintableCase{"CtrlX", "\x18", 24}, PrintableCase{"CtrlY", "\x19", 25},
                      PrintableCase{"CtrlZ", "\x1a", 26}, PrintableCase{"EAcute", "\xc3\xa9", 130},
                      PrintableCase{"House", "\xe2\x8c\x82", 127}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(NumberEntryKeys, TheLineHoldsAtMost255Characters) {
  auto session = Start();
  // 2 with 254 leading zeros: the line is full.
  session->Type(std::string(254, '0') + "2");
  ASSERT_TRUE(session->WaitFor([&] { return session->CodeAt(10, 39) == '2'; })) << session->Dump();
  ASSERT_TRUE(session->Quiet(80ms));
  const int before = session->BellCount();
  TypeSteps(*session, {"9"});  // at the end: dropped with the bell
  EXPECT_TRUE(Eventually(*session, [&] {
    return session->BellCount() - before == 1 && session->CodeAt(10, 40) == ' ';
  }));
  TypeSteps(*session, {kHome, kIns, "9"});  // in insert mode: dropped as well
  EXPECT_TRUE(Eventually(*session, [&] {
    return session->BellCount() - before == 2 && session->CodeAt(7, 25) == '0' &&
           session->CursorColumn() == 25;
  }));
  TypeSteps(*session, {kIns, "0"});  // overwrite inside the line goes on as usual
  EXPECT_TRUE(Eventually(*session, [&] { return session->CursorColumn() == 26; }));
  EXPECT_EQ(session->BellCount() - before, 2);
  // Enter with the cursor on row 7: the listing starts on row 8, over the zeros there.
  session->Type("\r");
  EXPECT_TRUE(session->WaitForText(8, 1, kListingStart + std::string(65, '0'))) << session->Dump();
}

TEST_F(NumberEntryKeys, InsertModeShowsTheOtherCursorShapeUntilLeftTurnsItOff) {
  auto session = Start();
  const CursorLook overwrite = session->CursorShape();
  TypeSteps(*session, {"5", kIns});
  EXPECT_TRUE(Eventually(
      *session, [&] { return session->CursorVisible() && session->CursorShape() != overwrite; }));
  TypeSteps(*session, {kLeft});
  EXPECT_TRUE(Eventually(*session, [&] {
    return session->CursorVisible() && session->CursorShape() == overwrite &&
           session->CursorColumn() == 25;
  }));
}

// Refused entries move the question down until it stands on row 24, the last row that
// scrolls.
void AskOnRow24(TerminalSession& session) {
  for (int round = 0; round < 6; ++round) session.Type("x\r");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.CursorRow() == 24 && session.CursorColumn() == 3 &&
           session.RowText(23, true) == "Redo from start";
  })) << session.Dump();
  ASSERT_TRUE(session.Quiet(80ms));
}

TEST_F(NumberEntryKeys, TypingPastColumn80OnRow24ScrollsFirst) {
  auto session = Start();
  AskOnRow24(*session);
  session->Type(std::string(77, 'a'));
  ASSERT_TRUE(Eventually(
      *session, [&] { return session->CursorRow() == 24 && session->CursorColumn() == 80; }));
  session->Type("b");
  ASSERT_TRUE(Eventually(*session, [&] {
    return session->CursorRow() == 24 && session->CursorColumn() == 1 &&
           RowsAre(*session, {{22, "Redo from start"}, {23, "? " + std::string(77, 'a') + "b"}}) &&
           RowIsBlankGreyOnBlue(*session, 24) && RowIsBlankGreyOnBlue(*session, 25);
  }));
  session->Type("c");
  ASSERT_TRUE(Eventually(
      *session, [&] { return session->TextAt(24, 1, 1) == "c" && session->CursorColumn() == 2; }));
  // Left goes back to column 80 of the row above.
  session->Type(kLeft + kLeft);
  ASSERT_TRUE(session->WaitFor([&] {
    return session->CursorRow() == 23 && session->CursorColumn() == 80;
  })) << session->Dump();
}

// "*Break*" is plain output: where it passes the right edge it wraps to the next row.
TEST_F(NumberEntryKeys, BreakNearTheRightEdgeWrapsOnTheNextRow) {
  auto session = Start();
  session->Type(std::string(52, 'a'));
  ASSERT_TRUE(session->WaitFor([&] { return session->CursorColumn() == 77; })) << session->Dump();
  session->Type("\x03");
  ASSERT_TRUE(Eventually(*session, [&] {
    return session->TextAt(7, 73, 8) == "aaaa*Bre" &&
           RowsAre(*session, {{8, "ak*"}, {9, kHitAnyKey}});
  }));
  ASSERT_TRUE(session->Quiet(250ms));
  session->Type("x");
  ASSERT_TRUE(session->WaitForExit()) << session->Dump();
  EXPECT_EQ(session->ExitStatus(), 0);
  // Only the line breaks move the screen's cursor, not the wrap: it is given back on the
  // row after the one where the line break before the prompt left it.
  EXPECT_EQ(session->CursorRow(), 9) << session->Dump();
  EXPECT_EQ(session->CursorColumn(), 1);
}

// How the key line switched on during the entry goes away at each of the three ends.
struct KeyLineEndCase {
  const char* name;
  bool with_directory;
  std::string keys_after;  // typed after Ctrl-T
  int exit_status;
};

void PrintTo(const KeyLineEndCase& c, std::ostream* out) { *out << c.name; }

class KeyLineAtTheEnd : public ::testing::TestWithParam<KeyLineEndCase> {};

TEST_P(KeyLineAtTheEnd, Row25IsBlankAfterwards) {
  const KeyLineEndCase& c = GetParam();
  ScratchDirectory directory;
  if (c.with_directory) directory.Write("voradial.dat", DirectoryLines({"*Town"}));
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("\x14");
  ASSERT_TRUE(session.WaitForText(25, 73, "10")) << session.Dump();
  session.Type(c.keys_after);
  if (c.exit_status != 0 || c.keys_after == "\x03") {
    ASSERT_TRUE(session.WaitForScreenText(kHitAnyKey)) << session.Dump();
    ASSERT_TRUE(session.Quiet(250ms));
    session.Type("x");
  }
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), c.exit_status);
  EXPECT_TRUE(RowIsBlankGreyOnBlue(session, 25)) << session.Dump();
  EXPECT_TRUE(session.CursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Ends, KeyLineAtTheEnd,
                         ::testing::Values(KeyLineEndCase{"Quit", true, "3\r", 0},
                                           KeyLineEndCase{"Break", true, "\x03", 0},
                                           KeyLineEndCase{"RunTimeError", false, "2\r", 255}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Each key whose function is the bell rings it, also when several arrive at once.
TEST_F(NumberEntryKeys, EveryBellKeyRingsEvenWhenTypedTogether) {
  auto session = Start();
  session->Type("\x1b[A\x1b[A\x1b[A\x07");
  ASSERT_TRUE(Eventually(*session, [&] { return session->BellCount() == 4; }));
  ASSERT_TRUE(session->Quiet(150ms));
  EXPECT_EQ(session->BellCount(), 4) << "no bell more";
}

}  // namespace
}  // namespace voradial::e2e
