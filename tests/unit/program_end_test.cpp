// The ends of the program on a scripted console: the report and its rows, the pause and
// the key wait that takes only a key pressed after it, "*Break*" behind the typed
// characters, the user's own end writing nothing, the exit statuses, redirected
// standard input and output, the key line taken off row 25, and a terminal gone away.
#include "runtime/program_end.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup_program.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

using testing::kTestPlace;
using testing::LookupProgram;
using testing::MenuRows;
using testing::ScriptedConsole;
using namespace std::chrono_literals;

const std::string kHitAnyKey = "Hit any key to return to system";

// Steps that draw a line at row 3 and then fail with the number at the place given.
Runtime::Application FailingWith(int number, std::uint16_t offset) {
  return [number, offset](Runtime& runtime) {
    runtime.SetColor(7, 1, kTestPlace);
    runtime.ClearScreen();
    runtime.Locate(3, 5, kTestPlace);
    runtime.PrintText("busy", false);
    Fail(number, CallSite(offset));
  };
}

struct ReportCase {
  int number;
  std::uint16_t offset;
  std::string row;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.number; }

class ReportRows : public ::testing::TestWithParam<ReportCase> {};

// The report begins with a line break at the cursor, then its row; an empty row and the
// key wait's prompt follow; a key ends the program with status 255.
TEST_P(ReportRows, StandBelowWhatTheScreenShows) {
  LookupProgram program;
  program.console.TypeAt(500ms, testing::KeysOf("x"));
  program.RunSteps(FailingWith(GetParam().number, GetParam().offset));
  EXPECT_EQ(program.ExitStatus(), FailureReport::kExitStatus);
  std::vector<std::string> expected(TextScreen::kRows);
  expected[2] = "    busy";
  expected[3] = GetParam().row;
  expected[5] = kHitAnyKey;
  EXPECT_EQ(program.Rows(), expected);
  EXPECT_TRUE(testing::AllCellsIn(program.Screen(), 7, 1)) << "the report takes the cells' colours";
  EXPECT_EQ(program.console.KeysLeft(), 0u);
  EXPECT_TRUE(program.console.Restored());
  EXPECT_EQ(program.console.Output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ReportRows,
    ::testing::Values(
        ReportCase{53, 0x1035, "File not found in module VORADIAL at address 1A2F:1035"},
        ReportCase{75, 0x00AB, "Path/File access error in module VORADIAL at address 1A2F:00AB"},
        ReportCase{7, 0, "Out of memory in module VORADIAL at address 1A2F:0000"},
        ReportCase{1, 0xFFFF, "Unprintable error in module VORADIAL at address 1A2F:FFFF"}),
    [](const auto& param_info) { return std::to_string(param_info.param.number); });

// Keys typed before the prompt, and during the short pause after it, are dropped; the
// wait takes the first key pressed after the pause, and the keys that came with it are
// dropped too.
TEST(KeyWait, TakesOnlyAKeyPressedAfterThePause) {
  LookupProgram program;
  program.console.TypeAt(0ms, testing::KeysOf("abc"));   // typed before the report
  program.console.TypeAt(50ms, testing::KeysOf("d"));    // during the pause
  program.console.TypeAt(400ms, testing::KeysOf("ef"));  // after it: e ends the wait
  program.RunSteps(FailingWith(53, 0x1035));
  EXPECT_EQ(program.ExitStatus(), 255);
  EXPECT_EQ(program.console.Now(), 400ms);
  EXPECT_EQ(program.console.KeysLeft(), 0u);
}

TEST(KeyWait, AnyKeyEndsIt) {
  for (const char* key : {"{F1}", "{Break}", "{CtrlC}", "{Esc}", "{#0}"}) {
    LookupProgram program;
    program.console.TypeAt(500ms, testing::KeysOf(key));
    program.console.TypeAt(900ms, testing::KeysOf("z"));  // typed after the end
    program.RunSteps(FailingWith(53, 0x1035));
    EXPECT_EQ(program.ExitStatus(), 255) << key;
    EXPECT_EQ(program.console.KeysLeft(), 1u) << key;
  }
}

struct BreakCase {
  const char* name;
  std::string typed;  // one by one
  std::string row7;   // behind the question mark
};

void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.name; }

class BreakInTheEntry : public ::testing::TestWithParam<BreakCase> {};

// Ctrl-C or Ctrl-Break during the number entry: "*Break*" right behind the characters
// typed, wherever the cursor stood; the key wait on the next row; exit status 0.
TEST_P(BreakInTheEntry, WritesBreakBehindTheLineAndWaits) {
  LookupProgram program;
  program.TypeApart(GetParam().typed);
  program.TypeTogether("zz");  // typed during the pause after the prompt: dropped
  program.console.TypeAt(program.console.Now() + 10000ms, testing::KeysOf("x"));
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 0);
  std::vector<std::string> expected = MenuRows(GetParam().row7);
  expected[7] = kHitAnyKey;
  EXPECT_EQ(program.Rows(), expected);
  EXPECT_EQ(program.console.KeysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BreakInTheEntry,
    ::testing::Values(BreakCase{"CtrlCAtTheEnd", "12{CtrlC}", "12*Break*"},
                      BreakCase{"CtrlCWithTheCursorOnTheFirst", "12{Left}{Left}{CtrlC}",
                                "12*Break*"},
                      BreakCase{"CtrlBreakInInsertMode", "12{Home}{Ins}{Break}", "12*Break*"},
                      BreakCase{"CtrlCOnAnEmptyLine", "{CtrlC}", "*Break*"},
                      BreakCase{"AKeyTypedRightAfterIt", "1{CtrlC}2", "1*Break*"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Choice 3: nothing is written, there is no key wait, the menu stays with the choice.
TEST(Quit, EndsAtOnceWithNothingWritten) {
  LookupProgram program;
  program.TypeApart("3{Enter}");
  program.console.TypeAt(program.console.Now() + 1000ms, testing::KeysOf("x"));
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 0);
  EXPECT_EQ(program.Rows(), MenuRows("3"));
  EXPECT_EQ(program.console.KeysLeft(), 1u) << "no key wait";
  EXPECT_EQ(program.Screen().Row(), 8);
  EXPECT_EQ(program.Screen().Column(), 1);
  EXPECT_TRUE(program.console.Restored());
  EXPECT_EQ(program.console.Output(), "");
}

struct KeyLineCase {
  const char* name;
  std::string typed;
  int exit_status;
};

void PrintTo(const KeyLineCase& c, std::ostream* out) { *out << c.name; }

class KeyLineAtTheEnd : public ::testing::TestWithParam<KeyLineCase> {};

// The key line switched on during the entry is gone from row 25 after each end: blanks
// in the current colours.
TEST_P(KeyLineAtTheEnd, Row25IsBlankAfterwards) {
  LookupProgram program;
  program.TypeApart("{CtrlT}" + GetParam().typed);
  program.console.TypeAt(program.console.Now() + 10000ms, testing::KeysOf("x"));
  program.Run();
  EXPECT_EQ(program.ExitStatus(), GetParam().exit_status);
  EXPECT_FALSE(program.Screen().KeyLineOn());
  EXPECT_EQ(program.Rows()[24], "");
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    EXPECT_EQ(program.Screen().Cell(25, column).background, 1) << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, KeyLineAtTheEnd,
                         ::testing::Values(KeyLineCase{"Quit", "3{Enter}", 0},
                                           KeyLineCase{"Break", "{CtrlC}", 0},
                                           KeyLineCase{"RunTimeError", "2{Enter}", 255}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// With standard output redirected, the report goes there, with its line breaks and
// nothing else; the screen shows nothing of it and there is no key wait.
TEST(Redirected, ReportIntoAnOutputThatIsNoTerminal) {
  LookupProgram program(ScriptedConsole::Setup{true, false});
  program.TypeApart("2{Enter}");
  program.console.TypeAt(program.console.Now() + 1000ms, testing::KeysOf("x"));
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 255);
  const std::string output = program.console.Output();
  ASSERT_GE(output.size(), 4u);
  EXPECT_EQ(output.substr(0, 2), "\r\n");
  EXPECT_EQ(output.substr(output.size() - 2), "\r\n");
  EXPECT_TRUE(testing::IsReportRow(output.substr(2, output.size() - 4), "File not found"))
      << output;
  EXPECT_EQ(program.Rows(), MenuRows("2"));
  EXPECT_EQ(program.console.KeysLeft(), 1u) << "no key wait";
}

TEST(Redirected, BreakIntoAnOutputThatIsNoTerminal) {
  LookupProgram program(ScriptedConsole::Setup{true, false});
  program.TypeApart("12{CtrlC}");
  program.console.TypeAt(program.console.Now() + 1000ms, testing::KeysOf("x"));
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 0);
  EXPECT_EQ(program.console.Output(), "*Break*");
  EXPECT_EQ(program.Rows(), MenuRows("12"));
  EXPECT_EQ(program.console.KeysLeft(), 1u);
}

// With standard input redirected the report is on the screen, without a key wait.
TEST(Redirected, ReportWithAnInputThatIsNoTerminal) {
  LookupProgram program(ScriptedConsole::Setup{false, true});
  program.console.RedirectInput("2\r");
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 255);
  std::vector<std::string> rows = program.Rows();
  EXPECT_TRUE(testing::IsReportRow(rows[8], "File not found")) << rows[8];
  rows[8] = "";
  EXPECT_EQ(rows, MenuRows("2"));
}

// A redirected input that runs out where the program polls for a key ends it as choice
// 3 does: nothing written, status 0.
TEST(Redirected, InputRunningOutInAFieldEndsAsQuit) {
  LookupProgram program(ScriptedConsole::Setup{false, true});
  program.console.RedirectInput("1\r20");
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 0);
  EXPECT_EQ(program.Rows()[4], "20#");
  EXPECT_EQ(program.console.Output(), "");
}

// A terminal gone away: nobody is left to see or answer anything; the end writes nothing
// and has no key wait, also when it comes during a report's key wait.
TEST(LostTerminal, EndsWithTheStatusOfAHangUp) {
  LookupProgram program;
  program.TypeApart("2");
  program.console.LoseTerminalAt(program.console.Now() + 100ms);
  program.Run();
  EXPECT_EQ(program.ExitStatus(), ProgramEnd::kLostConsoleExitStatus);
  EXPECT_EQ(program.Rows(), MenuRows("2"));
  EXPECT_TRUE(program.console.Restored());

  LookupProgram reporting;
  reporting.console.LoseTerminalAt(300ms);
  reporting.RunSteps(FailingWith(53, 0x1035));
  EXPECT_EQ(reporting.ExitStatus(), 255);
  EXPECT_EQ(reporting.Rows()[5], kHitAnyKey);
}

}  // namespace
}  // namespace voradial
