// The ends of the program on a real terminal: the error report and its key wait, the
// report into a redirected standard output, and the terminal given back after a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <optional>
#include <string>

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

// The report names the failing open by its own place: the search's and the listing's
// opens are told apart, and their places stay as the manual gives them.
TEST(ProgramEnd, TheReportNamesTheOpenThatFailed) {
  struct Case {
    const char* keys;
    int report_row;
    const char* report;
  };
  const Case cases[] = {
      {"1\r201\r242\r", 6, "File not found in module VORADIAL at address 1A2F:1025"},
      {"2\r", 9, "File not found in module VORADIAL at address 1A2F:180E"},
  };
  ScratchDirectory empty;
  for (const Case& c : cases) {
    TerminalSession session(ProgramIn(empty.Path()));
    ASSERT_TRUE(WaitForMenu(session));
    session.Type(c.keys);
    EXPECT_TRUE(session.WaitFor([&] {
      return session.RowText(c.report_row, true) == c.report &&
             session.RowText(c.report_row + 2, true) == kHitAnyKey;
    })) << session.Dump();
  }
}

class EndBySignal : public ::testing::TestWithParam<int> {};

TEST_P(EndBySignal, GivesTheTerminalBack) {
  // An end by a fault signal would otherwise leave a core file behind.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  ScratchDirectory empty;
  TerminalSession session(ProgramIn(empty.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("1\r");
  ASSERT_TRUE(Eventually(
      session, [&] { return session.TextAt(5, 1, 3) == "###" && !session.CursorVisible(); }));
  session.Signal(GetParam());
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 128 + GetParam());
  EXPECT_TRUE(session.SettingsAsStarted()) << session.SettingsDump();
  EXPECT_TRUE(session.CursorVisible());
  // Autowrap is back: text runs on at the right edge as usual.
  EXPECT_NE(session.Received().rfind("\x1b[?7h"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndBySignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGSEGV,
                                           SIGABRT, SIGBUS, SIGFPE, SIGILL));

// A signal that the program was started with ignored (SIGHUP under nohup, SIGTERM by a
// parent that ignores it) stays ignored: the program goes on, and choice 3 ends it as
// usual.
class IgnoredAtStart : public ::testing::TestWithParam<int> {};

TEST_P(IgnoredAtStart, StaysIgnored) {
  ScratchDirectory empty;
  SessionOptions options = ProgramIn(empty.Path());
  options.ignored_signals = {GetParam()};
  TerminalSession session(options);
  ASSERT_TRUE(WaitForMenu(session));
  // The signal is pending before the keys are typed, so the program meets it first.
  session.Signal(GetParam());
  session.Type("3\r");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_TRUE(session.SettingsAsStarted()) << session.SettingsDump();
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredAtStart, ::testing::Values(SIGHUP, SIGTERM),
                         [](const auto& param_info) {
                           return std::string(sigabbrev_np(param_info.param));
                         });

// Choice 3 while the interrupt or quit key is typed over and over: the keys that arrive
// while the terminal is being given back, its signal keys on again, do not end the
// program by a signal.
TEST(ProgramEnd, SignalKeysTypedDuringTheEndDoNotKillIt) {
  constexpr int kTries = 200;
  ScratchDirectory empty;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    const char* const key = attempt % 2 == 0 ? "\x03" : "\x1c";  // Ctrl-C, Ctrl-\.
    TerminalSession session(ProgramIn(empty.Path()));
    ASSERT_TRUE(WaitForMenu(session)) << attempt << "\n" << session.Dump();
    session.Type("3\r");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (session.Running() && std::chrono::steady_clock::now() < deadline) {
      session.Type(key);
      session.Pump(0ms);
      usleep(200);
    }
    ASSERT_TRUE(session.WaitForExit()) << attempt << "\n" << session.Dump();
    ASSERT_EQ(session.ExitStatus(), 0) << "try " << attempt << " of " << kTries;
    ASSERT_TRUE(session.SettingsAsStarted()) << attempt << ": " << session.SettingsDump();
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// What a run of the program under a limit of its address space came to.
struct LimitedRun {
  bool menu_shown = false;
  bool report_shown = false;
  bool start_up_refused = false;  // the one line on standard error
  std::optional<int> exit_status;
  bool settings_as_started = false;
  std::string screen;
};

// Runs the program with at most `kilobytes` of address space; answers the menu or the
// report's key wait if one comes, and notes how the terminal was left.
LimitedRun RunUnderLimit(const std::string& directory, long kilobytes) {
  SessionOptions options = ProgramIn(directory);
  options.argv = {"/bin/sh", "-c", "ulimit -v " + std::to_string(kilobytes) + " && exec \"$0\"",
                  VORADIAL_BINARY};
  TerminalSession session(options);
  const auto menu_shown = [&] {
    return session.TextAt(7, 10, 15) == kChoicePrompt && session.CursorVisible();
  };
  const auto report_shown = [&] { return session.FindText(kHitAnyKey).has_value(); };
  session.WaitFor([&] { return !session.Running() || menu_shown() || report_shown(); }, 10s);
  LimitedRun run;
  run.menu_shown = menu_shown();
  run.report_shown = report_shown();
  if (run.report_shown) {
    session.Type(" ");
  } else if (run.menu_shown) {
    session.Type("3\r");
  }
  session.WaitForExit(10s);
  run.start_up_refused = session.RowText(1, true) == "voradial: Out of memory";
  run.exit_status = session.ExitStatus();
  run.settings_as_started = session.SettingsAsStarted();
  run.screen = "limit " + std::to_string(kilobytes) + " KB\n" + session.Dump() + "\n" +
               session.SettingsDump();
  return run;
}

// Around the least address space in which the menu comes up, storage runs out at every
// step of the start-up in turn, also after the terminal has been made raw: every run ends
// with the terminal's settings as they were.
TEST(ProgramEnd, StartUpShortOfMemoryGivesTheTerminalBack) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer reserves more address space than any limit";
  ScratchDirectory empty;
  // The least limit that shows the menu, to 32 KB.
  long refused = 1024;
  long shown = 2048;
  while (!RunUnderLimit(empty.Path(), shown).menu_shown) {
    refused = shown;
    shown *= 2;
    ASSERT_LE(shown, 4L << 20) << "the menu never came up";
  }
  while (shown - refused > 32) {
    const long middle = (refused + shown) / 2;
    (RunUnderLimit(empty.Path(), middle).menu_shown ? shown : refused) = middle;
  }
  int refusals = 0;
  int menus = 0;
  for (long kilobytes = shown - 1024; kilobytes <= shown + 1024; kilobytes += 16) {
    const LimitedRun run = RunUnderLimit(empty.Path(), kilobytes);
    ASSERT_TRUE(run.exit_status.has_value()) << run.screen;
    EXPECT_TRUE(run.settings_as_started) << run.screen;
    if (run.menu_shown) {
      EXPECT_EQ(run.exit_status, 0) << run.screen;
    } else if (run.report_shown || run.start_up_refused) {
      EXPECT_EQ(run.exit_status, 255) << run.screen;
    }
    refusals += run.start_up_refused || run.report_shown ? 1 : 0;
    menus += run.menu_shown ? 1 : 0;
  }
  // The sweep crossed the start-up's own failures, not only the loader's.
  EXPECT_GT(refusals, 0);
  EXPECT_GT(menus, 0);
}

TEST(ProgramEnd, CtrlCOutsideTheNumberEntryIsJustAKey) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", DirectoryLines({"#201 Area", "*Town", "  242"}));
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type(
      "1\r\x03"
      "201\r242\r");
  ASSERT_TRUE(session.WaitForText(5, 10, "Exchange Found")) << session.Dump();
  session.Type("\x03");  // ends the result's key wait only
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  EXPECT_TRUE(session.Running());
}

}  // namespace
}  // namespace voradial::e2e
