// The number entry of the run-time on a scripted console: "? ", the line typed and read
// as a number, "Redo from start" with the reasons, keys typed ahead, the key group of
// keys that arrive together, and a redirected standard input.
#include "runtime/number_entry.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lookup_program.hpp"

namespace voradial {
namespace {

using testing::kTestPlace;
using testing::LookupProgram;
using testing::RowText;
using testing::ScriptedConsole;
using namespace std::chrono_literals;

const std::string kPrompt = "         Your Choice  ? ";

// Keys typed one by one (each 50 ms after the one before), or all at once.
struct Typing {
  bool together;
  std::string keys;
};

struct EntryCase {
  const char* name;
  std::vector<Typing> typed;
  std::optional<float> value;     // the number returned, none when the entry failed
  std::vector<std::string> rows;  // rows 7 on, trailing blanks dropped
  int bells = 0;
  std::string report = "";  // the message of the report the entry ends with
  std::string input = "";   // a redirected standard input when not empty
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

struct EntryRun {
  std::optional<float> value;
  std::optional<int> exit_status;
  std::vector<std::string> rows;
  int bells = 0;
  int row = 0;
  int column = 0;
};

// The menu's question at row 7, column 10, and the number typed behind it; the program
// ends as by choice 3 once the number is there.
EntryRun AskAtTheMenu(LookupProgram& program, std::size_t rows) {
  EntryRun run;
  program.RunSteps([&](Runtime& runtime) {
    runtime.SetColor(7, 1, kTestPlace);
    runtime.ClearScreen();
    runtime.Locate(7, 10, kTestPlace);
    runtime.PrintText("Your Choice  ", false);
    run.value = runtime.InputNumber(kTestPlace);
    run.row = runtime.Screen().Row();
    run.column = runtime.Screen().Column();
  });
  run.exit_status = program.ExitStatus();
  const TextScreen& screen = program.Screen();
  for (std::size_t row = 7; row < 7 + rows; ++row)
    run.rows.push_back(RowText(screen, static_cast<int>(row)));
  run.bells = program.console.BellsRung();
  if (!run.value) {
    run.row = screen.Row();
    run.column = screen.Column();
  }
  return run;
}

class NumberEntryLines : public ::testing::TestWithParam<EntryCase> {};

TEST_P(NumberEntryLines, GiveTheNumberOrAskAgain) {
  const EntryCase& c = GetParam();
  LookupProgram program(ScriptedConsole::Setup{c.input.empty(), true});
  program.console.RedirectInput(c.input);
  for (const Typing& typing : c.typed) {
    if (typing.together) {
      program.TypeTogether(typing.keys);
    } else {
      program.TypeApart(typing.keys);
    }
  }
  const EntryRun run = AskAtTheMenu(program, c.rows.size() + (c.report.empty() ? 0 : 1));
  EXPECT_EQ(run.value, c.value);
  std::vector<std::string> rows = run.rows;
  if (!c.report.empty()) {
    // The report row follows the entry, and the program ends with its status.
    EXPECT_TRUE(testing::IsReportRow(rows.back(), c.report)) << rows.back();
    rows.pop_back();
    EXPECT_EQ(run.exit_status, 255);
  } else {
    EXPECT_EQ(run.exit_status, 0);
  }
  EXPECT_EQ(rows, c.rows);
  EXPECT_EQ(run.bells, c.bells);
  EXPECT_EQ(program.console.KeysLeft(), 0u) << "keys typed that the entry did not take";
}

const std::string k239Blanks(239, ' ');
const std::string k16Blanks(16, ' ');

INSTANTIATE_TEST_SUITE_P(
    Lines, NumberEntryLines,
    ::testing::Values(
        EntryCase{"DigitsThenEnter", {{false, "2{Enter}"}}, 2.0f, {kPrompt + "2", ""}},
        EntryCase{"EnterAloneIsZero", {{false, "{Enter}"}}, 0.0f, {"         Your Choice  ?", ""}},
        EntryCase{
            "KeysTypedBeforeTheEntryAreTaken", {{true, "2.5{Enter}"}}, 2.5f, {kPrompt + "2.5"}},
        EntryCase{"LettersAskAgainBelow",
                  {{false, "abc{Enter}2{Enter}"}},
                  2.0f,
                  {kPrompt + "abc", "", "Redo from start", "? 2", ""}},
        EntryCase{"OverflowIsNamed",
                  {{false, "1e39{Enter}3{Enter}"}},
                  3.0f,
                  {kPrompt + "1e39", "", "Overflow", "Redo from start", "? 3"}},
        EntryCase{"TypeMismatchIsNamed",
                  {{false, "40000%{Enter}1{Enter}"}},
                  1.0f,
                  {kPrompt + "40000%", "", "Type mismatch", "Redo from start", "? 1"}},
        EntryCase{"EditedLineIsTheNumber",
                  {{false, "23{Home}{Del}{End}.5{Left}{Left}{Ins}1{Enter}"}},
                  31.5f,
                  {kPrompt + "31.5"}},
        EntryCase{"BellKeysRingAndChangeNothing",
                  {{false, "2{Up}{CtrlG}{F1}{Enter}"}},
                  2.0f,
                  {kPrompt + "2"},
                  2},
        // 240 characters typed one by one; then 20 arrive at once. The first 16 of them make
        // one group, which would pass the 255 characters: all 16 are dropped with one bell,
        // and the four after them go in. Blanks inside a number are skipped: 7 and 1234.
        EntryCase{"KeysArrivingTogetherGoInAsOneGroup",
                  {{false, "7" + k239Blanks}, {true, k16Blanks + "1234"}, {false, "{Enter}"}},
                  71234.0f,
                  {kPrompt + "7", "", "", "                        1234", ""},
                  1},
        // The same keys typed one by one each go in on their own until the line is full.
        EntryCase{"KeysArrivingApartGoInOneByOne",
                  {{false, "7" + k239Blanks + k16Blanks + "1234{Enter}"}},
                  7.0f,
                  {kPrompt + "7", "", "", "", ""},
                  5}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    RedirectedInput, NumberEntryLines,
    ::testing::Values(
        EntryCase{"LineEndedByCarriageReturn", {}, 2.0f, {kPrompt + "2", ""}, 0, "", "2\r\n"},
        EntryCase{"RefusedLineAsksAgain",
                  {},
                  5.0f,
                  {kPrompt + "abc", "", "Redo from start", "? 5"},
                  0,
                  "",
                  "abc\r5\r"},
        EntryCase{
            "LineFeedAndBackspaceAreEditingKeys", {}, 3.0f, {kPrompt + "3"}, 0, "", "\n9\b3\r"},
        EntryCase{"InputEndingMidLineIsInputPastEndOfFile",
                  {},
                  std::nullopt,
                  {kPrompt + "12"},
                  0,
                  "Input past end of file",
                  "12\x0b"},
        // Without a keyboard the bytes are put in 16 at a time, whatever is waiting.
        EntryCase{"BytesGoInSixteenAtATime",
                  {},
                  71234.0f,
                  {kPrompt + "7", "", "", "                        1234", ""},
                  1,
                  "",
                  "7" + k239Blanks + k16Blanks + "1234\r"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The entry ending on a redirected input that runs out moves the cursor behind the text
// first, so that the report follows the whole line, here one of two rows.
TEST(NumberEntryRedirected, RunningOutMovesBehindTheLine) {
  LookupProgram program(ScriptedConsole::Setup{false, true});
  program.console.RedirectInput(std::string(60, '1') + "\x0b");  // Ctrl-K: back to the start
  const EntryRun run = AskAtTheMenu(program, 3);
  EXPECT_EQ(run.exit_status, 255);
  EXPECT_EQ(run.rows[0], kPrompt + std::string(56, '1'));
  EXPECT_EQ(run.rows[1], std::string(4, '1'));
  EXPECT_TRUE(testing::IsReportRow(run.rows[2], "Input past end of file")) << run.rows[2];
}

// While the entry waits for a key the cursor shows where the next character goes, as an
// underline, or as a half block in insert mode.
TEST(NumberEntryCursor, ShowsWhileWaitingInTheShapeOfTheMode) {
  LookupProgram program;
  program.TypeApart("12{Ins}");
  const EntryRun run = AskAtTheMenu(program, 1);
  EXPECT_FALSE(run.value.has_value());
  const auto& screens = program.console.Screens();
  ASSERT_GE(screens.size(), 3u);
  std::vector<std::pair<int, CursorShape>> seen;
  for (const auto& shown : screens) {
    if (shown.screen.CursorVisible())
      seen.emplace_back(shown.screen.Column(), shown.screen.Shape());
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), std::make_pair(25, CursorShape::kUnderline));
  EXPECT_EQ(seen.back(), std::make_pair(27, CursorShape::kHalfBlock));
}

}  // namespace
}  // namespace voradial
