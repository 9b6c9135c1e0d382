// The terminal harness itself, with the shell's printf as the program on the terminal.
#include <gtest/gtest.h>
#include <signal.h>

#include "cp437.hpp"
#include "terminal_harness.hpp"
#include "utf8_boundary.hpp"

namespace voradial::harness {
namespace {

// Runs short scripts on a terminal under the test's control and checks what the harness reports
// about screen cells, cursor, bells, streams and exit status. Plain scripts go through Shell;
// tests that redirect a stream or set the environment fill SessionOptions themselves. The program
// writes in its own time, so a test waits for a screen state or for the exit before it reads
// results. Scripts that must pause halfway block in head until the test types. The UTF-8 and code
// page tests call their functions directly, with no session.
TerminalSession Shell(const std::string& script) {
  return TerminalSession(std::vector<std::string>{"/bin/sh", "-c", script});
}

TEST(TerminalHarness, ColouredTextLandsWithPcColours) {
  // The escape codes number blue 4 and red 1, PC colours the other way round: 44 is expected as 1,
  // and bold 31 as 4 + 8 = 12.
  auto session = Shell("printf '\\033[44;37mHello\\033[0m\\033[1;31mR\\033[0m'");
  // Bold red is light red; column 7 is never written.
  ASSERT_TRUE(session.WaitFor([&] {
    return session.TextAt(1, 1, 6) == "HelloR" && session.ForegroundAt(1, 1) == 7 &&
           session.BackgroundAt(1, 5) == 1 && session.ForegroundAt(1, 6) == 12 &&
           session.BackgroundAt(1, 6) == kDefaultColor && session.CodeAt(1, 7) == 32;
  })) << session.Dump();
}

TEST(TerminalHarness, CursorPositionAndPendingWrap) {
  // Raw mode lets head return after one key without Enter, and -echo keeps that key off the
  // screen, where it would shift the cursor.
  auto session =
      Shell("stty raw -echo; printf '\\033[5;10Hab'; head -c 1 >/dev/null; printf '\\033[3;79Hxy'");
  ASSERT_TRUE(session.WaitFor([&] {
    return session.TextAt(5, 10, 2) == "ab" && session.CursorRow() == 5 &&
           session.CursorColumn() == 12;
  })) << session.Dump();
  session.Type("x");
  ASSERT_TRUE(session.WaitForExit());
  // x and y fill columns 79 and 80. The cursor then stays on column 80 of row 3, since the wrap
  // happens only when another character follows.
  EXPECT_EQ(session.RowText(3, true), Text(78, ' ') + "xy");
  EXPECT_EQ(session.CursorRow(), 3);
  EXPECT_EQ(session.CursorColumn(), 80);
}

TEST(TerminalHarness, GlyphsDecodeToPcCodes) {
  // ☺ ▒ é and a glyph outside the PC set
  auto session = Shell("printf '\\342\\230\\272\\342\\226\\222\\303\\251\\342\\202\\254'");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.CodeAt(1, 1), 1);
  EXPECT_EQ(session.CodeAt(1, 2), 177);
  EXPECT_EQ(session.CodeAt(1, 3), 130);
  EXPECT_EQ(session.CodeAt(1, 4), kNoCp437Code);
}

TEST(TerminalHarness, GlyphSplitBetweenTwoReadsShowsWhole) {
  // The first two bytes of ─ come before the program waits for a key, the third after.
  auto session =
      Shell("stty raw -echo; printf 'x\\342\\224'; head -c 1 >/dev/null; printf '\\200y'");
  ASSERT_TRUE(session.WaitFor([&] {
    // Column 2 shows that the two bytes of the unfinished glyph have not moved the cursor or left
    // a substitute character.
    return session.CodeAt(1, 1) == 'x' && session.CursorColumn() == 2;
  })) << session.Dump();
  session.Type("k");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.CodeAt(1, 2), 196);
  EXPECT_EQ(session.CodeAt(1, 3), 'y');
}

TEST(Utf8Boundary, AnUnfinishedLastCharacterWaits) {
  const struct {
    std::string_view bytes;
    // The number of leading bytes that can be passed on now. In the last case the escape sequence
    // is 6 bytes long and the lone \xe2 after it is held back.
    std::size_t complete;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\xc2", 1},      // two-byte character, one byte come
      {"a\xc2\xbf", 3},  // ... whole
      {"a\xe2\x94", 1},  // three-byte character, two bytes come
      {"a\xe2\x94\x80", 4},
      {"a\xf0\x9f\x98", 1},  // four-byte character, three bytes come
      {"a\xf0\x9f\x98\x80", 5},
      {"a\x80\x80\x80", 4},  // stray continuation bytes are the emulator's to judge
      {"\x1b[1;1H\xe2", 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompleteUtf8Length(c.bytes), c.complete)
        << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Cp437Table, EveryCodeHasItsOwnGlyph) {
  // Code 0 is left out because it shares the blank with 32, so its round trip would give 32. The
  // counter is an int because an 8-bit one would wrap to 0 and never reach 256.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(Cp437Code(Cp437Glyph(static_cast<std::uint8_t>(code))), code) << code;
  }
  EXPECT_EQ(Cp437Code(U' '), 32);
  EXPECT_EQ(Cp437Glyph(0), U' ');
  EXPECT_EQ(Cp437Glyph(127), U'\u2302');
}

struct ExitCase {
  const char* script;
  int status;
};

// GoogleTest finds this by argument type and uses it to print the parameter, instead of dumping
// its bytes.
void PrintTo(const ExitCase& c, std::ostream* out) { *out << "status " << c.status; }

class TerminalHarnessExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(TerminalHarnessExit, ReportsTheStatus) {
  auto session = Shell(GetParam().script);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), GetParam().status);
}

// The last script has the shell signal itself. A death by signal is reported as 128 plus the
// signal number, here 128 + 15 = 143.
INSTANTIATE_TEST_SUITE_P(Statuses, TerminalHarnessExit,
                         ::testing::Values(ExitCase{"exit 0", 0}, ExitCase{"exit 3", 3},
                                           ExitCase{"kill -TERM $$", 128 + SIGTERM}));

TEST(TerminalHarness, SignalEndsAProgramThatStaysQuiet) {
  // exec puts sleep in the shell's own process, so the signal reaches the sleeping program itself
  // and leaves no child behind.
  auto session = Shell("printf ready; exec sleep 30");
  ASSERT_TRUE(session.WaitForText(1, 1, "ready"));
  ASSERT_TRUE(session.Quiet(100ms));
  EXPECT_TRUE(session.Running());
  session.Signal(SIGKILL);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 128 + SIGKILL);
}

TEST(TerminalHarness, TypedKeysReachTheProgram) {
  // Raw mode must be on before the keys come, or Ctrl-C would interrupt the script instead of
  // arriving as byte 3. It also stops newline translation, hence the explicit \r. od prints byte 3
  // as 003.
  auto session = Shell("stty raw -echo; printf 'ready\\r\\n'; head -c 3 | od -An -c | tr -d ' '");
  ASSERT_TRUE(session.WaitForRowText(1, "ready")) << session.Dump();
  session.Type("a\x03z");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.RowText(2, true), "a003z");
}

TEST(TerminalHarness, StandardInputFromAPipe) {
  SessionOptions options;
  // The second read fails only if the pipe is closed after stdin_bytes; if it stayed open, the
  // script would hang there.
  options.argv = {"/bin/sh", "-c", "read x; printf 'got:%s' \"$x\"; read y || printf ':eof'"};
  options.stdin_kind = StreamKind::kPipe;
  options.stdin_bytes = "hello\n";
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.RowText(1, true), "got:hello:eof");
}

TEST(TerminalHarness, StandardOutputToAFileKeepsTheTerminal) {
  SessionOptions options;
  // /dev/tty is the controlling terminal whatever standard output is, so the two words must land
  // in different places.
  options.argv = {"/bin/sh", "-c", "printf file; printf tty > /dev/tty"};
  options.stdout_kind = StreamKind::kFile;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.StdoutContents(), "file");
  EXPECT_EQ(session.RowText(1, true), "tty");
}

TEST(TerminalHarness, EnvironmentSizeAndResize) {
  SessionOptions options;
  // The shell runs a trap only after its current foreground command ends, so the loop sleeps in
  // short steps to answer a resize quickly. stty size prints rows before columns.
  options.argv = {"/bin/sh", "-c",
                  "trap 'stty size; exit 0' WINCH; "
                  "printf '%s %s %s ' \"$TERM\" \"$LC_ALL\" \"$EXTRA\"; stty size; "
                  "while :; do sleep 0.05; done"};
  options.term = "vt100";
  options.locale = "C";
  options.environment["EXTRA"] = "x1";
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForRowText(1, "vt100 C x1 25 80")) << session.Dump();
  session.Resize(30, 100);
  ASSERT_TRUE(session.WaitForRowText(2, "30 100")) << session.Dump();
}

TEST(TerminalHarness, BellsAndCursorLookAreCounted) {
  auto session = Shell("printf '\\a\\a\\033[?25l\\033[4 q'");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.BellCount(), 2);
  EXPECT_FALSE(session.CursorVisible());
  EXPECT_EQ(session.CursorShape(), CursorLook::kUnderline);
}

TEST(TerminalHarness, LargePasteIsDelivered) {
  // Without raw mode the terminal would collect a line until Enter, and its line buffer is far
  // smaller than 20000 bytes.
  auto session = Shell("stty raw -echo; printf 'ready\\r\\n'; head -c 20000 | wc -c");
  ASSERT_TRUE(session.WaitForRowText(1, "ready")) << session.Dump();
  session.Type(std::string(20000, 'k'));
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.RowText(2, true), "20000");
}

}  // namespace
}  // namespace voradial::harness
