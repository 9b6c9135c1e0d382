// How the program behaves on the terminal it is given: a terminal too small for the
// screen gets a notice until it is large enough, NO_COLOR is heeded, a terminal that
// cannot place the cursor is refused without a byte sent to it, and what the user had on
// the screen goes into the terminal's scrollback before the first drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

const std::string kDirectory = DirectoryLines({"#201 Area", "*Town", "  242", "*Village", "  300"});

struct SizeCase {
  const char* name;
  int rows;
  int columns;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class SmallTerminal : public ::testing::TestWithParam<SizeCase> {};

// Keys typed while the notice shows wait, in order, until the terminal is large enough;
// then the screen comes and takes them.
TEST_P(SmallTerminal, ShowsTheNoticeUntilLargeEnoughAndKeepsTheKeys) {
  const SizeCase& c = GetParam();
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.rows = c.rows;
  options.columns = c.columns;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsSizeNotice(session); })) << session.Dump();
  session.Type("1\r201\r24");
  session.Type("2\r");
  ASSERT_TRUE(session.Quiet(200ms));
  EXPECT_TRUE(ShowsSizeNotice(session)) << session.Dump();
  // Still too small in the other direction: the notice follows the size.
  session.Resize(c.rows < 24 ? 24 : 30, c.columns < 80 ? 60 : 79);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsSizeNotice(session); })) << session.Dump();
  session.Resize(24, 80);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(4, true) == "Enter area code and exchange to search for" &&
           session.RowText(5, true) == "201-242  Exchange Found" &&
           session.RowText(8, true) == "Exchange city: Town" &&
           session.RowText(9, true) == "Area Code: 201 Area" &&
           session.RowText(10, true) == "You may reach this exchange through Telvora!" &&
           session.BackgroundAt(12, 40) == 1;
  })) << session.Dump();
  session.Type("x3\r");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminal,
                         ::testing::Values(SizeCase{"Rows20Columns70", 20, 70},
                                           SizeCase{"Rows23Columns80", 23, 80},
                                           SizeCase{"Rows25Columns79", 25, 79},
                                           SizeCase{"Rows10Columns40", 10, 40},
                                           SizeCase{"Rows2Columns20", 2, 20}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Shrunk at a listing's pause, the notice comes; back at full size, the pause prompt is
// there again and a key typed meanwhile goes on.
TEST(SmallTerminal, ShrunkAtAPauseComesBackToThePause) {
  ScratchDirectory directory;
  std::string bytes;
  for (int i = 1; i <= 30; ++i) bytes += "*City " + std::to_string(i) + "\r\n";
  directory.Write("voradial.dat", bytes);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(23, true) == "<<< Press Any Key For More >>>" &&
           session.RowText(22, true) == "City 24";
  })) << session.Dump();
  session.Resize(20, 70);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsSizeNotice(session); })) << session.Dump();
  session.Type("x");
  ASSERT_TRUE(session.Quiet(200ms));
  EXPECT_TRUE(ShowsSizeNotice(session)) << session.Dump();
  session.Resize(25, 80);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(16, true) == "<<< Press Any Key For More >>>" &&
           session.RowText(22, true) == "City 30" &&
           session.RowText(23, true) == " 30  Cities Currently Reachable" &&
           session.RowText(24, true).empty();
  })) << session.Dump();
}

TEST(NoColor, SetAndNotEmptyDrawsWithoutColours) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.environment["NO_COLOR"] = "1";
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(2, true) == kTitle && session.TextAt(7, 10, 15) == kChoicePrompt &&
           session.CursorVisible();
  })) << session.Dump();
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(10, " 2  Cities Currently Reachable")) << session.Dump();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const CellView cell = session.CellAt(row, column);
      ASSERT_EQ(cell.foreground, kDefaultColor) << row << "," << column;
      ASSERT_EQ(cell.background, kDefaultColor) << row << "," << column;
    }
  }
  // No colour in any attribute sequence either.
  const std::string& sent = session.Received();
  const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(sent.begin(), sent.end(), sgr); it != std::sregex_iterator();
       ++it) {
    std::istringstream parameters((*it)[1].str());
    std::string parameter;
    while (std::getline(parameters, parameter, ';')) {
      const int n = parameter.empty() ? 0 : std::stoi(parameter);
      EXPECT_FALSE((n >= 30 && n <= 49) || (n >= 90 && n <= 107)) << "colour " << n;
    }
  }
}

TEST(NoColor, SetButEmptyKeepsTheColours) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.environment["NO_COLOR"] = "";
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitFor([&] {
    return WaitForMenu(session) && session.BackgroundAt(12, 40) == 1 &&
           session.ForegroundAt(2, 1) == 7;
  })) << session.Dump();
}

class TerminalWithoutCursorAddressing : public ::testing::TestWithParam<const char*> {};

// Nothing is sent to such a terminal: one line on standard error, status 1.
TEST_P(TerminalWithoutCursorAddressing, IsRefusedWithOneLine) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.term = GetParam();
  options.stderr_kind = StreamKind::kFile;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 1);
  EXPECT_EQ(session.Received(), "");
  EXPECT_EQ(session.StderrContents(), std::string("voradial: the terminal '") + GetParam() +
                                          "' cannot place the cursor, which the full screen needs "
                                          "(the options that answer without a screen, listed by "
                                          "--help, work without it)\n");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalWithoutCursorAddressing, ::testing::Values("dumb"),
                         [](const auto& param_info) { return std::string(param_info.param); });

// A hard-copy terminal, described in a terminfo database of the test's own: even with a
// cursor address in its description, paper cannot show a screen.
TEST(TerminalWithoutCursorAddressing, HardCopyIsRefusedToo) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  directory.Write("teletype.src",
                  "teletype|a hard-copy terminal,\n\thc, os, am, cols#72,\n\tbel=^G, cr=\\r, "
                  "cud1=\\n, ind=\\n, "
                  "cup=\\E[%i%p1%d;%p2%dH,\n");
  const std::string compile = "tic -x -o '" + directory.Path() + "/terminfo' '" + directory.Path() +
                              "/teletype.src' 2>/dev/null";
  if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "tic cannot compile a terminfo entry here";
  SessionOptions options = ProgramIn(directory.Path());
  options.term = "teletype";
  options.environment["TERMINFO"] = directory.Path() + "/terminfo";
  options.stderr_kind = StreamKind::kFile;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 1);
  EXPECT_EQ(session.Received(), "");
  EXPECT_EQ(session.StderrContents(),
            "voradial: the terminal 'teletype' cannot place the cursor, which the full screen "
            "needs (the options that answer without a screen, listed by --help, work without "
            "it)\n");
}

// A dumb terminal on standard input alone (output redirected) is refused the same way.
TEST(TerminalWithoutCursorAddressing, OnStandardInputAloneIsRefusedToo) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.term = "dumb";
  options.stdout_kind = StreamKind::kFile;
  options.stderr_kind = StreamKind::kFile;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 1);
  EXPECT_EQ(session.Received(), "");
  EXPECT_EQ(session.StdoutContents(), "");
  EXPECT_NE(session.StderrContents().find("cannot place the cursor"), std::string::npos);
}

struct ScrollbackCase {
  const char* name;
  std::string before;               // what the terminal shows before the start
  std::vector<std::string> pushed;  // the rows that go into the scrollback
};

void PrintTo(const ScrollbackCase& c, std::ostream* out) { *out << c.name; }

class UserScreen : public ::testing::TestWithParam<ScrollbackCase> {};

// The rows above the cursor go into the scrollback, in order, before the first drawing;
// the screen then shows the menu alone.
TEST_P(UserScreen, GoesIntoTheScrollbackBeforeTheFirstDrawing) {
  const ScrollbackCase& c = GetParam();
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.screen_before = c.before;
  options.record_scrollback = true;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitFor([&] {
    return WaitForMenu(session) && session.BackgroundAt(25, 80) == 1 &&
           session.Scrollback().size() >= c.pushed.size();
  })) << session.Dump();
  EXPECT_EQ(session.Scrollback(), c.pushed);
}

std::string ManyLines(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes;
}

std::vector<std::string> LineNames(int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) names.push_back("line " + std::to_string(i));
  return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, UserScreen,
                         ::testing::Values(ScrollbackCase{"ShellPromptAndCommand",
                                                          "$ ls\r\nvoradial.dat\r\n$ voradial\r\n",
                                                          {"$ ls", "voradial.dat", "$ voradial"}},
                                           ScrollbackCase{"CursorAtTheTop", "", {}},
                                           // 30 lines on 25 rows: the terminal already scrolled 6
                                           // itself; the 24 still shown follow them.
                                           ScrollbackCase{"FullScreen", ManyLines(30),
                                                          LineNames(1, 30)}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace voradial::e2e
