// The program on different terminals and with redirected streams: terminal types and
// sizes, a resize while waiting, the C locale, the terminal settings given back at every
// end, keys that must not reach what runs next, and signals.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

// One area, one city and one exchange, so a search for 201 and 242 finds Town. The listing shows
// Town on row 8 and a count of 1 on row 9, which the row checks below depend on.
const std::string kDirectory = DirectoryLines({"#201 Area", "*Town", "  242"});

struct TermCase {
  const char* name;
  const char* term;  // empty: TERM unset
  std::string left;  // the Left key as that terminal sends it
  bool colour;       // whether the terminal type has colours
};

void PrintTo(const TermCase& c, std::ostream* out) { *out << c.name; }

class TerminalTypes : public ::testing::TestWithParam<TermCase> {};

// Each terminal type has to draw the menu, with colours where the type has them, and have its own
// Left key understood. The proof is in the exit: the line edited with that key must come out as 3,
// which quits.
TEST_P(TerminalTypes, MenuIsShownAndKeysAreUnderstood) {
  const TermCase& c = GetParam();
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  // An empty name removes TERM from the environment instead of setting it to an empty string.
  if (*c.term == '\0') {
    options.unset_environment.push_back("TERM");
  } else {
    options.term = c.term;
  }
  TerminalSession session(options);
  ASSERT_TRUE(Eventually(session, [&] {
    // The prompt is 15 cells from column 10, the last one blank, so it ends at column 24 and the
    // first typed character stands at column 25.
    return session.TextAt(7, 10, 15) == kChoicePrompt &&
           RowsAre(session, {{2, kTitle}, {6, "    3) Quit"}}) &&
           (!c.colour || (session.BackgroundAt(12, 40) == 1 && session.ForegroundAt(2, 1) == 7));
  }));
  // 2, 3, Left, Backspace: the line is 3.
  session.Type("23");
  ASSERT_TRUE(session.WaitForText(7, 25, "23")) << session.Dump();
  session.Type(c.left);
  // The pause keeps the bytes of Left apart from the Backspace that follows, so the two cannot be
  // read as one sequence.
  ASSERT_TRUE(session.Quiet(80ms));
  // With the cursor on the 3, Backspace removes the 2 and Enter takes 3. Had Left been missed,
  // Backspace would have removed the 3, and the remaining 2 would open the listing instead of
  // ending the program.
  session.Type("\x7f\r");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.RowText(7, true), "         Your Choice  ? 3");
  EXPECT_TRUE(session.CursorVisible());
}

// Left comes as ESC [ D or as ESC O D, depending on the type. Vt100 is the case without colours. A
// type that does not exist is expected to behave as an unset one does: colours and the ESC [ D
// form.
INSTANTIATE_TEST_SUITE_P(Types, TerminalTypes,
                         ::testing::Values(TermCase{"Unset", "", "\x1b[D", true},
                                           TermCase{"Linux", "linux", "\x1b[D", true},
                                           TermCase{"Screen", "screen", "\x1bOD", true},
                                           TermCase{"Vt100", "vt100", "\x1bOD", false},
                                           TermCase{"Xterm", "xterm", "\x1b[D", true},
                                           TermCase{"Unknown", "no-such-terminal", "\x1b[D", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct SizeCase {
  const char* name;
  int rows;
  int columns;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class TerminalSizes : public ::testing::TestWithParam<SizeCase> {};

// On a terminal large enough, the terminal shows the part of the screen that fits (all
// but row 25 on 24 rows) and never scrolls or wraps on its own.
TEST_P(TerminalSizes, ShowWhatFitsWithoutScrollingOnTheirOwn) {
  const SizeCase& c = GetParam();
  ScratchDirectory directory;
  directory.Write("voradial.dat", DirectoryLines({"*First", "*Second"}));
  SessionOptions options = ProgramIn(directory.Path());
  options.rows = c.rows;
  options.columns = c.columns;
  TerminalSession session(options);
  const std::string menu[] = {"",
                              kTitle,
                              "",
                              "    1) Search For Area Code And Exchange",
                              "    2) Display List Of Reachable Cities",
                              "    3) Quit",
                              "         Your Choice  ?"};
  Rows shown;
  // The expected rows are cut to the terminal's height and width, then trimmed because a cut can
  // end in blanks. At 24x80 and 30x100 nothing is lost: all seven rows are compared whole.
  for (int row = 1; row <= std::min(7, c.rows); ++row) {
    shown[row] = TrimmedRight(menu[row - 1].substr(0, static_cast<std::size_t>(c.columns)));
  }
  ASSERT_TRUE(
      Eventually(session, [&] { return RowsAre(session, shown) && session.CursorVisible(); }));
  session.Type("2\r");
  // Two cities fill rows 8 and 9, so the count stands on row 10. The title is checked again
  // because a terminal that had scrolled would have moved it off row 2.
  ASSERT_TRUE(Eventually(session, [&] {
    return session.TextAt(10, 1, 10) == " 2  Cities" &&
           RowsAre(session, {{2, kTitle}, {8, "First"}, {9, "Second"}});
  }));
  session.Type("x");
  // Row 8 going blank shows that x has ended the listing's key wait, so the 3 that follows is
  // typed at the menu.
  ASSERT_TRUE(session.WaitFor([&] { return session.RowText(8, true).empty(); })) << session.Dump();
  session.Type("3\r");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalSizes,
                         ::testing::Values(SizeCase{"Rows24", 24, 80},
                                           SizeCase{"Rows30Columns100", 30, 100}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Whether the emulator shows the start screen cell for cell, colours included.
bool ShowsTheMenu(const TerminalSession& session) {
  // The two text rows are compared first, so the walk over all 2000 cells is made only once the
  // menu's title and prompt are in place.
  if (session.RowText(2, true) != kTitle || session.RowText(7, true) != "         Your Choice  ?")
    return false;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (session.BackgroundAt(row, column) != 1 || session.ForegroundAt(row, column) != 7)
        return false;
    }
  }
  // Column 25 is the first cell after the prompt, so this also shows that nothing has been typed
  // on the line yet.
  return session.CursorRow() == 7 && session.CursorColumn() == 25 && session.CursorVisible();
}

TEST(TerminalResize, WhileWaitingDrawsTheScreenAgain) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  // 12 by 50 is too small in both directions, so the notice must replace the menu. Going back to
  // 25 by 80 must then restore every cell, not just the text.
  session.Resize(12, 50);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsSizeNotice(session); })) << session.Dump();
  session.Resize(25, 80);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsTheMenu(session); })) << session.Dump();
  // The search field, waiting by polling, follows as well.
  session.Type("1\r");
  ASSERT_TRUE(session.WaitForText(5, 1, "###")) << session.Dump();
  // Two resizes in a row end at the size they began with. Whether the program notices both or just
  // the last, the field must be whole afterwards, still empty and with the cursor hidden.
  session.Resize(30, 100);
  session.Resize(25, 80);
  ASSERT_TRUE(session.Quiet(150ms));
  ASSERT_TRUE(Eventually(session, [&] {
    return session.RowText(4, true) == "Enter area code and exchange to search for" &&
           session.TextAt(5, 1, 3) == "###" && !session.CursorVisible();
  }));
  // The field must still take keys after the redraws, and the answer must be the usual one.
  session.Type("201\r242\r");
  ASSERT_TRUE(session.WaitForRowText(8, "Exchange city: Town")) << session.Dump();
}

TEST(TerminalLocale, CLocaleShowsTheMenuAndTakesKeys) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  // These two settings belong together: the C locale has no UTF-8, so the emulator must not decode
  // the output as UTF-8 either.
  options.locale = "C";
  options.emulator_utf8 = false;
  TerminalSession session(options);
  ASSERT_TRUE(Eventually(session, [&] { return ShowsTheMenu(session); }));
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(8, "Town")) << session.Dump();
}

TEST(TerminalSignals, InterruptAndStopLeaveTheProgramRunning) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  // SIGINT would end a process that left it at its default action, so still running after 300 ms
  // means that the program handles or ignores it.
  session.Signal(SIGINT);
  session.Signal(SIGWINCH);
  EXPECT_FALSE(session.WaitForExit(300ms));
  // Whether the program stops and is continued or does not stop at all, the whole menu must be on
  // the screen afterwards, and the next key must be taken.
  session.Signal(SIGTSTP);
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsTheMenu(session); })) << session.Dump();
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(8, "Town")) << session.Dump();
}

// The program runs under a shell that records the terminal settings before and after it
// and then reads, for a moment, whatever typed bytes are left over.
struct Wrapped {
  // The shell's steps depend on their order. The status is saved right after the program ends, and
  // the settings are saved before the second stty changes them. That stty makes a read return
  // after 0.3 seconds even without input, so dd picks up what is left, up to 256 bytes, and does
  // not hang. The file finished is written last, so once it is there the others are complete.
  explicit Wrapped(const std::string& directory_bytes) {
    directory.Write("voradial.dat", directory_bytes);
    const std::string dir = directory.Path();
    options = ProgramIn(dir);
    // This replaces the command that ProgramIn set up, so it has to come after that assignment.
    options.argv = {"/bin/sh", "-c",
                    "stty -g > before; '" + std::string(VORADIAL_BINARY) +
                        "'; echo $? > status; stty -g > after; stty -icanon -echo min 0 time 3; "
                        "dd bs=256 count=1 of=leftover 2>/dev/null; echo done > finished"};
  }
  // A file that is not there yet reads as an empty string, which lets Finished be polled from the
  // start.
  std::string Read(const std::string& name) const {
    std::ifstream in(directory.Path() + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The whole line with its newline is compared, so a file that exists but has not been written
  // yet does not count as finished.
  bool Finished() const { return Read("finished") == "done\n"; }
  ScratchDirectory directory;
  SessionOptions options;
};

// The program's own process, the child of the wrapping shell.
pid_t ChildOf(pid_t shell) {
  // Linux lists the children of a thread here, and a process's main thread has the same number as
  // the process. The shell runs its commands one after another, so while the menu shows, the first
  // number is the program. If nothing can be read, the result is not above 0.
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                         "/children");
  pid_t child = -1;
  children >> child;
  return child;
}

struct EndCase {
  const char* name;
  bool with_directory;
  std::string keys;       // typed at the menu
  std::string wait_keys;  // typed at the key wait, if there is one ("" for none)
  int signal_number;      // sent at the menu instead, if not 0
  // As the shell reports it in $?: 128 plus the number for an end by signal, so 143 for SIGTERM,
  // which is 15.
  int status;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class TerminalGivenBack : public ::testing::TestWithParam<EndCase> {};

// Runs the program to one of its ends inside the wrapping shell, then compares what the shell
// recorded: the status, the terminal settings before and after, and the typed bytes that nobody
// read.
TEST_P(TerminalGivenBack, SettingsAsFoundAndNoKeyLeftOver) {
  const EndCase& c = GetParam();
  Wrapped wrapped(c.with_directory ? kDirectory : "");
  // Wrapped has written an empty file by now. It is removed because these cases need the directory
  // file to be missing, not empty.
  if (!c.with_directory) std::remove((wrapped.directory.Path() + "/voradial.dat").c_str());
  TerminalSession session(wrapped.options);
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  if (c.signal_number != 0) {
    const pid_t child = ChildOf(session.Pid());
    // This must hold before the kill: a process number of -1 would send the signal to every
    // process the test may signal.
    ASSERT_GT(child, 0);
    ::kill(child, c.signal_number);
  } else {
    session.Type(c.keys);
  }
  if (!c.wait_keys.empty()) {
    // The keys are held back until the prompt is up and the output has settled, so that the key
    // wait gets them and not the menu. They are sent in one piece: of xyz, the x ends the wait,
    // and y and z must not reach dd.
    ASSERT_TRUE(session.WaitForScreenText(kHitAnyKey)) << session.Dump();
    ASSERT_TRUE(session.Quiet(250ms));
    session.Type(c.wait_keys);
  }
  ASSERT_TRUE(session.WaitFor([&] { return wrapped.Finished(); })) << session.Dump();
  EXPECT_EQ(wrapped.Read("status"), std::to_string(c.status) + "\n");
  // Without this, two empty files from a failed stty would pass as equal settings.
  EXPECT_FALSE(wrapped.Read("before").empty());
  EXPECT_EQ(wrapped.Read("after"), wrapped.Read("before"));
  EXPECT_EQ(wrapped.Read("leftover"), "");
}

// The byte 0x03 breaks with status 0, and a missing directory file ends in an error with status
// 255, whether the listing or a search needs it. The keys for the wait are several bytes long,
// such as the five of ESC [ 1 5 ~, so a program that read a single byte and ended would leave the
// rest behind.
INSTANTIATE_TEST_SUITE_P(
    Ends, TerminalGivenBack,
    ::testing::Values(EndCase{"Quit", true, "3\r", "", 0, 0},
                      EndCase{"BreakThenAFunctionKey", true, "12\x03", "\x1b[15~", 0, 0},
                      EndCase{"BreakThenThreeLetters", true, "\x03", "xyz", 0, 0},
                      EndCase{"ErrorThenAFunctionKey", false, "2\r", "\x1b[24~", 0, 255},
                      EndCase{"ErrorThenArrowAndLetters", false, "1\r201\r242\r", "\x1b[Aab", 0,
                              255},
                      EndCase{"Terminate", true, "", "", SIGTERM, 128 + SIGTERM}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Standard input from a pipe: every byte is a character key, and the end of the input
// ends the program.
struct PipeCase {
  const char* name;
  Text input;
  int status;
  int row;           // a row to look at afterwards
  std::string text;  // what it holds, from column 1, without trailing blanks
};

void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.name; }

class PipedInput : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipedInput, KeysComeFromTheBytes) {
  const PipeCase& c = GetParam();
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.stdin_kind = StreamKind::kPipe;
  options.stdin_bytes = c.input;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), c.status);
  const std::string row = session.RowText(c.row, true);
  // Status 255 goes with an error report, whose row is checked by IsReportRow. Other rows are
  // compared whole.
  if (c.status == 255) {
    EXPECT_TRUE(IsReportRow(row, c.text)) << session.Dump();
  } else {
    EXPECT_EQ(row, c.text) << session.Dump();
  }
  // When the keys come from a pipe, neither a break nor an error report may ask for a key before
  // the end.
  EXPECT_FALSE(session.FindText(kHitAnyKey).has_value());
}

// Where the input ends decides the status: 0 at a key wait, 255 with a report inside the menu's
// line editor. For "99", ESC, "2", the 99 is erased and 2 opens the listing, whose key wait then
// meets the end. The byte 0x7f stays in the line here, although from a terminal it deletes, so "2"
// with 0x7f is no valid choice. Some literals are split because a hex escape would otherwise
// swallow the digit after it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PipedInput,
    ::testing::Values(
        // The line feed after the carriage return ends the listing's key wait; the menu
        // then meets the end of the input inside the line editor.
        PipeCase{"LineFeedStaysForTheKeyWait", "2\r\n", 255, 8, "Input past end of file"},
        PipeCase{"EndOfInputAtAKeyWaitEndsQuietly", "2\r", 0, 9, " 1  Cities Currently Reachable"},
        PipeCase{"EndOfInputAtTheAnswer", "1\r201\r242\r", 0, 8, "Exchange city: Town"},
        PipeCase{"EscapeByteErasesTheLine",
                 "99\x1b"
                 "2\r",
                 0, 8, "Town"},
        PipeCase{"BackspaceByteDeletes",
                 "23\x08\x08"
                 "2\r",
                 0, 8, "Town"},
        PipeCase{"DeleteByteIsACharacter", "2\x7f\r2\r", 0, 9, "Redo from start"},
        PipeCase{"CtrlCByteBreaksWithoutAKeyWait", "12\x03", 0, 7,
                 "         Your Choice  ? 12*Break*"},
        PipeCase{"EmptyInput", "", 255, 8, "Input past end of file"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PipedInputBytes, NulByteRingsTheBell) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.stdin_kind = StreamKind::kPipe;
  // The length is given because a plain literal would end at the NUL byte and lose the carriage
  // return. The NUL rings the bell once and adds nothing to the line, so the choice is still 2.
  options.stdin_bytes = Text("2\0\r", 3);
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.BellCount(), 1);
  EXPECT_EQ(session.RowText(8, true), "Town");
}

TEST(RedirectedOutput, ToTheNullDeviceTheTerminalStillShowsAndTakesKeys) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  // Standard input is still the terminal, and the menu must appear there although standard output
  // leads elsewhere.
  options.stdout_kind = StreamKind::kDevNull;
  TerminalSession session(options);
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(8, "Town")) << session.Dump();
  session.Type("x3\r");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
}

TEST(RedirectedOutput, BothStreamsRedirectedStillEnds) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.stdin_kind = StreamKind::kPipe;
  // 2 opens the listing, x ends its key wait and 3 quits. Without the final 3 the menu would meet
  // the end of the input and the status would be 255.
  options.stdin_bytes = "2\rx3\r";
  options.stdout_kind = StreamKind::kFile;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
}

class LargerTerminal : public ::testing::TestWithParam<const char*> {};

// Text that the shell left on a terminal larger than the screen does not stay beside or
// below the program's screen.
TEST_P(LargerTerminal, OldTextOutsideTheScreenIsGone) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.rows = 30;
  options.columns = 100;
  options.term = GetParam();
  // Forty lines are more than the 30 rows, so old text covers the terminal before the program
  // starts. Each has 99 marks and not 100, which keeps the lines from reaching the last column and
  // wrapping. The mark ~ does not occur in the menu, so any that is found is old text. With exec
  // the program takes the shell's place and keeps its process number.
  options.argv = {
      "/bin/sh", "-c",
      "i=0; while [ $i -lt 40 ]; do printf '%099d\\n' 0 | tr 0 '~'; i=$((i+1)); done; exec '" +
          std::string(VORADIAL_BINARY) + "'"};
  TerminalSession session(options);
  // The menu complete, and no old text beside or below it.
  const auto stale_cells = [&] {
    int stale = 0;
    for (int row = 1; row <= 30; ++row) {
      for (int column = 1; column <= 100; ++column)
        stale += session.CodeAt(row, column) == '~' ? 1 : 0;
    }
    return stale;
  };
  // An EXPECT and not an ASSERT: after a failed wait the loops below still run and name each cell
  // that kept old text.
  EXPECT_TRUE(Eventually(session, [&] {
    return MenuAsks(session) && session.RowText(6, true) == "    3) Quit" && stale_cells() == 0;
  }));
  int stale = 0;
  for (int row = 1; row <= 30; ++row) {
    for (int column = 1; column <= 100; ++column) {
      if (session.CodeAt(row, column) == '~') {
        ++stale;
        ADD_FAILURE() << "old text at row " << row << ", column " << column;
      }
    }
  }
  EXPECT_EQ(stale, 0) << session.Dump();
}

INSTANTIATE_TEST_SUITE_P(Terminals, LargerTerminal, ::testing::Values("xterm-256color", "screen"),
                         [](const auto& param_info) {
                           std::string name = param_info.param;
                           // Test names may not contain a hyphen, so xterm-256color becomes
                           // xterm_256color.
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name;
                         });

struct KeyCase {
  const char* name;
  const char* term;
  std::string key;  // typed after 23
  // With 23 typed at columns 25 and 26 the cursor stands at 27. Home brings it to 25, and a key
  // without effect leaves it at 27.
  int column;       // where the cursor shows on row 7 afterwards
  int bells;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class TerminalKeys : public ::testing::TestWithParam<KeyCase> {};

// Keys as each terminal type sends them: a key is one key, never some of its bytes typed
// into the line.
TEST_P(TerminalKeys, AreOneKeyEach) {
  const KeyCase& c = GetParam();
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  SessionOptions options = ProgramIn(directory.Path());
  options.term = c.term;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForText(7, 10, kChoicePrompt)) << session.Dump();
  session.Type("23");
  ASSERT_TRUE(session.WaitForText(7, 25, "23")) << session.Dump();
  // The output has to settle before the bells are counted, so that the difference taken later
  // belongs to the tested key alone.
  ASSERT_TRUE(session.Quiet(80ms));
  const int before = session.BellCount();
  session.Type(c.key);
  ASSERT_TRUE(session.Quiet(100ms));
  EXPECT_TRUE(Eventually(session, [&] {
    // The line must still read 23: a sequence that was only partly recognised would leave its last
    // bytes behind as typed characters.
    return session.RowText(7, true) == "         Your Choice  ? 23" &&
           session.CursorColumn() == c.column && session.BellCount() - before == c.bells;
  }));
}

// The Linux console sends F1 as ESC [ [ A. A reader that took the second bracket for the end of
// the sequence would type the A into the line. The two keys expected to ring, Alt-X and Shift-F1,
// ring once as a whole, not once per byte.
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalKeys,
    ::testing::Values(KeyCase{"LinuxF1", "linux", "\x1b[[A", 27, 0},
                      KeyCase{"LinuxF5", "linux", "\x1b[[E", 27, 0},
                      KeyCase{"LinuxHome", "linux", "\x1b[1~", 25, 0},
                      KeyCase{"ScreenHome", "screen", "\x1b[1~", 25, 0},
                      KeyCase{"XtermApplicationHome", "xterm-256color", "\x1bOH", 25, 0},
                      KeyCase{"XtermAltX", "xterm-256color", "\x1bx", 27, 1},
                      KeyCase{"XtermShiftF1", "xterm-256color", "\x1b[1;2P", 27, 1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TerminalResize, AtTheReportsKeyWaitTheReportStays) {
  // There is no voradial.dat here, so asking for the listing leads to the File not found report
  // and its key wait.
  ScratchDirectory empty;
  TerminalSession session(ProgramIn(empty.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(11, kHitAnyKey)) << session.Dump();
  session.Resize(30, 100);
  session.Resize(25, 80);
  ASSERT_TRUE(session.Quiet(200ms));
  // The resizes must neither wipe the report nor count as the awaited key. The program stays at
  // the wait until x is typed, then ends with the error's status.
  EXPECT_TRUE(Eventually(session, [&] {
    return IsReportRow(session.RowText(9, true), "File not found") &&
           RowsAre(session, {{2, kTitle}, {11, kHitAnyKey}});
  }));
  session.Type("x");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 255);
}

}  // namespace
}  // namespace voradial::e2e
