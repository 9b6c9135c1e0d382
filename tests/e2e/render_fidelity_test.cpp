// The renderer and the terminal device on a real pseudo-terminal: after long random runs
// of screen operations the emulator shows exactly what the screen model holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/glyphs.hpp"
#include "runtime/text_screen.hpp"
#include "terminal_harness.hpp"

namespace voradial::harness {
namespace {

const std::string kDriver = std::string(TEST_DRIVER_DIR) + "/render_driver";

// The model's final state as the driver wrote it.
struct ModelState {
  int row = 0;
  int column = 0;
  bool cursor_visible = false;
  bool underline = true;
  std::array<std::array<ScreenCell, 80>, 25> cells{};
};

bool ReadState(const std::string& path, ModelState& state) {
  std::ifstream in(path);
  std::string word;
  int visible = 0;
  int shape = 0;
  if (!(in >> word >> state.row >> state.column >> visible >> shape) || word != "cursor") {
    return false;
  }
  state.cursor_visible = visible != 0;
  state.underline = shape == 0;
  for (auto& row : state.cells) {
    for (ScreenCell& cell : row) {
      unsigned code = 0, foreground = 0, background = 0, blink = 0;
      char comma = 0;
      if (!(in >> std::hex >> code >> comma >> foreground >> comma >> background >> comma >>
            blink)) {
        return false;
      }
      cell = ScreenCell{static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(foreground),
                        static_cast<std::uint8_t>(background), blink != 0};
    }
  }
  return true;
}

std::string StatePath(const std::string& tag) {
  return ::testing::TempDir() + "render_state_" + std::to_string(::getpid()) + "_" + tag;
}

// The code the emulator shows for a model code.
int ShownCode(std::uint8_t code, bool utf8) {
  if (!utf8) return static_cast<unsigned char>(AsciiGlyph(code));
  return code == 0 ? 32 : code;
}

// Counts the cells (within the terminal) where the emulator differs from the model; the
// first few are reported as failures unless `quietly`.
int Mismatches(const TerminalSession& session, const ModelState& state, bool utf8,
               bool quietly = false) {
  int mismatches = 0;
  const int rows = std::min(session.Rows(), 25);
  const int columns = std::min(session.Columns(), 80);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const ScreenCell& want = state.cells[row - 1][column - 1];
      const CellView seen = session.CellAt(row, column);
      if (seen.code != ShownCode(want.code, utf8) || seen.foreground != want.foreground ||
          seen.background != want.background || seen.blink != want.blink) {
        if (++mismatches <= 3 && !quietly) {
          ADD_FAILURE() << "cell " << row << "," << column << ": model " << int{want.code} << "/"
                        << int{want.foreground} << "/" << int{want.background} << "/" << want.blink
                        << ", shown " << seen.code << "/" << seen.foreground << "/"
                        << seen.background << "/" << seen.blink;
        }
      }
    }
  }
  return mismatches;
}

void ExpectCursor(const TerminalSession& session, const ModelState& state, bool check_shape) {
  EXPECT_EQ(session.CursorVisible(), state.cursor_visible);
  if (!state.cursor_visible) return;
  EXPECT_EQ(session.CursorRow(), std::min(state.row, session.Rows()));
  EXPECT_EQ(session.CursorColumn(), std::min({state.column, 80, session.Columns()}));
  if (check_shape) {
    EXPECT_EQ(session.CursorShape(), state.underline ? CursorLook::kUnderline : CursorLook::kBlock);
  }
}

bool CursorAsModel(const TerminalSession& session, const ModelState& state, bool check_shape) {
  if (session.CursorVisible() != state.cursor_visible) return false;
  if (!state.cursor_visible) return true;
  return session.CursorRow() == std::min(state.row, session.Rows()) &&
         session.CursorColumn() == std::min({state.column, 80, session.Columns()}) &&
         (!check_shape ||
          session.CursorShape() == (state.underline ? CursorLook::kUnderline : CursorLook::kBlock));
}

// Waits until the emulator shows the model cell for cell with its cursor; a failure
// reports the cells and the cursor that differ.
::testing::AssertionResult ShowsModel(TerminalSession& session, const ModelState& state, bool utf8,
                                      bool check_shape) {
  if (session.WaitFor([&] {
        return Mismatches(session, state, utf8, true) == 0 &&
               CursorAsModel(session, state, check_shape);
      })) {
    return ::testing::AssertionSuccess();
  }
  Mismatches(session, state, utf8);
  ExpectCursor(session, state, check_shape);
  return ::testing::AssertionFailure() << session.Dump();
}

// Starts the driver and waits until it has drawn everything and written its state.
struct DriverRun {
  DriverRun(SessionOptions options, const std::string& tag) : path(StatePath(tag)) {
    std::remove(path.c_str());
    options.argv.push_back(path);
    session = std::make_unique<TerminalSession>(std::move(options));
  }
  ~DriverRun() { std::remove(path.c_str()); }

  // Waits for the state file and the output that came before it.
  bool Finished() {
    const bool written =
        session->WaitFor([&] { return ReadState(path, state); }, std::chrono::seconds(60));
    return written && session->Quiet(100ms);
  }

  std::string path;
  std::unique_ptr<TerminalSession> session;
  ModelState state;
};

struct RandomCase {
  const char* term;
  unsigned seed;
  int count;
  int rows;
  int columns;
  const char* locale;
};

void PrintTo(const RandomCase& c, std::ostream* out) {
  *out << c.term << " seed " << c.seed << ", " << c.rows << "x" << c.columns << ", " << c.locale;
}

class RandomRunTest : public ::testing::TestWithParam<RandomCase> {};

TEST_P(RandomRunTest, EmulatorShowsTheModelCellForCell) {
  const RandomCase& c = GetParam();
  SessionOptions options;
  options.argv = {kDriver, "random", std::to_string(c.seed), std::to_string(c.count)};
  options.term = c.term;
  options.rows = c.rows;
  options.columns = c.columns;
  options.locale = c.locale;
  const bool utf8 = std::string(c.locale) != "C";
  options.emulator_utf8 = utf8;
  DriverRun run(options, std::to_string(c.seed));
  ASSERT_TRUE(run.Finished()) << run.session->Dump();
  TerminalSession& session = *run.session;
  ASSERT_GT(session.Received().size(), 5000u);  // the run really drew a lot
  EXPECT_TRUE(ShowsModel(session, run.state, utf8, std::string(c.term) != "linux"));

  // The end: no cell changes, the cursor shows at the model's cursor.
  session.Type("q");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), std::optional<int>(0));
  EXPECT_EQ(Mismatches(session, run.state, utf8), 0);
  run.state.cursor_visible = true;
  ExpectCursor(session, run.state, false);
}

INSTANTIATE_TEST_SUITE_P(Terminals, RandomRunTest,
                         ::testing::Values(RandomCase{"xterm-256color", 1, 3000, 25, 80, "C.UTF-8"},
                                           RandomCase{"xterm-256color", 2, 3000, 25, 80, "C.UTF-8"},
                                           RandomCase{"xterm-256color", 3, 2000, 40, 120,
                                                      "C.UTF-8"},
                                           RandomCase{"xterm-256color", 4, 2000, 24, 70, "C.UTF-8"},
                                           RandomCase{"linux", 5, 3000, 25, 80, "C.UTF-8"},
                                           RandomCase{"linux", 6, 3000, 25, 80, "C.UTF-8"},
                                           RandomCase{"xterm-256color", 7, 1500, 25, 80, "C"}),
                         [](const auto& param_info) {
                           std::string name = param_info.param.term;
                           for (char& ch : name) {
                             if (ch == '-') ch = '_';
                           }
                           return name + "_seed" + std::to_string(param_info.param.seed);
                         });

// The state letter of a process ('T' when stopped), from /proc.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t end = all.rfind(')');
  return end == std::string::npos || end + 2 >= all.size() ? '?' : all[end + 2];
}

SessionOptions Hostile(const char* term) {
  SessionOptions options;
  options.argv = {kDriver, "hostile"};
  options.term = term;
  return options;
}

TEST(RenderFidelityTest, FileBytesShowAsGlyphsAndChangeNothingElse) {
  for (const char* term : {"xterm-256color", "linux"}) {
    SCOPED_TRACE(term);
    DriverRun run(Hostile(term), std::string("hostile_") + term);
    ASSERT_TRUE(run.Finished()) << run.session->Dump();
    TerminalSession& session = *run.session;
    EXPECT_TRUE(ShowsModel(session, run.state, true, false));
    EXPECT_EQ(session.RowText(25, true), "row 25 stays");
    // Each BEL byte of a text sounds the bell at most once per drawing, never more.
    EXPECT_LE(session.BellCount(), 2);
    EXPECT_TRUE(session.Running());
    session.Type("q");
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), std::optional<int>(0));
  }
}

TEST(RenderFidelityTest, TerminateSignalRestoresTheTerminalAndEnds) {
  for (const int signal_number : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal_number);
    DriverRun run(Hostile("xterm-256color"), "signal" + std::to_string(signal_number));
    ASSERT_TRUE(run.Finished());
    TerminalSession& session = *run.session;
    ASSERT_TRUE(ShowsModel(session, run.state, true, false));
    ASSERT_FALSE(session.CursorVisible());
    session.Signal(signal_number);
    ASSERT_TRUE(session.WaitForExit()) << session.Dump();
    EXPECT_EQ(session.ExitStatus(), std::optional<int>(128 + signal_number));
    EXPECT_TRUE(session.CursorVisible());
    EXPECT_EQ(Mismatches(session, run.state, true), 0);
    // Autowrap is back on and the scroll region is the whole terminal again.
    const std::string& received = session.Received();
    EXPECT_NE(received.rfind("\033[?7h"), std::string::npos);
    EXPECT_NE(received.rfind("\033[1;25r"), std::string::npos);
  }
}

TEST(RenderFidelityTest, InterruptSignalIsIgnoredAndCtrlCIsAKey) {
  DriverRun run(Hostile("xterm-256color"), "interrupt");
  ASSERT_TRUE(run.Finished());
  TerminalSession& session = *run.session;
  session.Signal(SIGINT);
  EXPECT_FALSE(session.WaitForExit(300ms));
  session.Type("\003");
  ASSERT_TRUE(session.WaitForExit()) << session.Dump();
  EXPECT_EQ(session.ExitStatus(), std::optional<int>(0));
}

TEST(RenderFidelityTest, ResizeAndContinueDrawTheScreenAgain) {
  DriverRun run(Hostile("xterm-256color"), "resize");
  ASSERT_TRUE(run.Finished());
  TerminalSession& session = *run.session;
  session.Resize(30, 100);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.RowText(25, true) == "row 25 stays" &&
           Mismatches(session, run.state, true, true) == 0;
  })) << session.Dump();

  // A stop and continue puts the program's terminal mode back and draws everything
  // again. (On a terminal without a job-control shell the stop itself may not happen.)
  const std::size_t before = session.Received().size();
  session.Signal(SIGTSTP);
  // Stopped, or (without job control) the mode handed back and the screen drawn again.
  const auto drawn_again = [&] {
    return session.Received().size() > before + 500 && !session.CursorVisible();
  };
  ASSERT_TRUE(session.WaitFor([&] { return ProcessState(session.Pid()) == 'T' || drawn_again(); }))
      << session.Dump();
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.WaitFor([&] {
    return drawn_again() && Mismatches(session, run.state, true, true) == 0;
  })) << session.Dump();
  session.Type("q");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), std::optional<int>(0));
}

}  // namespace
}  // namespace voradial::harness
