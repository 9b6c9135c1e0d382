// The ends of the program on a real terminal: the error report and its key wait, the
// report into a redirected standard output, and the terminal given back after a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

TEST(ProgramEnd, KeysTypedBeforeTheKeyWaitDoNotEndIt) {
  ScratchDirectory empty;
  TerminalSession session(ProgramIn(empty.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\rabc");  // the listing fails at once; abc was typed before the prompt
  ASSERT_TRUE(session.WaitForScreenText(kHitAnyKey)) << session.Dump();
  ASSERT_TRUE(session.Quiet(400ms));
  ASSERT_TRUE(session.Running()) << session.Dump();
  session.Type("\x1b[15~");  // F5: two codes, both used up by the wait
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 255);
}

TEST(ProgramEnd, ReportIntoARedirectedOutputHasNoKeyWait) {
  ScratchDirectory empty;
  SessionOptions options = ProgramIn(empty.Path());
  options.stdout_kind = StreamKind::kFile;
  TerminalSession session(options);
  // The screen is still the terminal: the menu shows there.
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 255);
  const std::string output = session.StdoutContents();
  ASSERT_GE(output.size(), 4u) << output;
  EXPECT_EQ(output.substr(0, 2), "\r\n");
  EXPECT_EQ(output.substr(output.size() - 2), "\r\n");
  EXPECT_TRUE(IsReportRow(output.substr(2, output.size() - 4), "File not found")) << output;
  EXPECT_FALSE(session.FindText("File not found").has_value()) << session.Dump();
  EXPECT_FALSE(session.FindText(kHitAnyKey).has_value());
}

TEST(ProgramEnd, ReportWithARedirectedInputHasNoKeyWait) {
  ScratchDirectory empty;
  SessionOptions options = ProgramIn(empty.Path());
  options.stdin_kind = StreamKind::kPipe;
  options.stdin_bytes = "2\r";
  options.close_stdin_pipe = false;
  TerminalSession session(options);
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 255);
  EXPECT_TRUE(IsReportRow(session.RowText(9, true), "File not found")) << session.Dump();
  EXPECT_FALSE(session.FindText(kHitAnyKey).has_value());
}

class EndBySignal : public ::testing::TestWithParam<int> {};

TEST_P(EndBySignal, GivesTheTerminalBack) {
  ScratchDirectory empty;
  TerminalSession session(ProgramIn(empty.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("1\r");
  ASSERT_TRUE(session.WaitForText(5, 1, "###")) << session.Dump();
  ASSERT_FALSE(session.CursorVisible());
  session.Signal(GetParam());
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 128 + GetParam());
  EXPECT_TRUE(session.CursorVisible());
  // Autowrap is back: text runs on at the right edge as usual.
  EXPECT_NE(session.Received().rfind("\x1b[?7h"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndBySignal, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM));

TEST(ProgramEnd, CtrlCOutsideTheNumberEntryIsJustAKey) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", DirectoryLines({"#201 Area", "*Town", "  242"}));
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("1\r\x03" "201\r242\r");
  ASSERT_TRUE(session.WaitForText(5, 10, "Exchange Found")) << session.Dump();
  session.Type("\x03");  // ends the result's key wait only
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  EXPECT_TRUE(session.Running());
}

}  // namespace
}  // namespace voradial::e2e
