// The keyboard on a scripted console: keys typed ahead wait in order, the poll never
// waits for one, the wait for a key shows the cursor only while it waits, discarding
// drops what has been typed and nothing that is still to come, and a redirected standard
// input is read byte by byte.
#include "runtime/keyboard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.hpp"
#include "scripted_console.hpp"

namespace voradial {
namespace {

using testing::KeysOf;
using testing::ScriptedConsole;
using namespace std::chrono_literals;

struct EndOfInput {};

// A key as a test reads it: "a", "#13", "s75", or "-" for the empty key.
std::string Describe(const Key& key) {
  if (key.empty()) return "-";
  if (IsScanKey(key)) return "s" + std::to_string(KeyCode(key));
  const std::uint8_t code = KeyCode(key);
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  return "#" + std::to_string(code);
}

enum class Step { kPoll, kWait, kWaiting, kDiscard };

struct KeyboardCase {
  const char* name;
  std::vector<std::pair<ScriptedConsole::Milliseconds, std::string>> typed;  // when, which keys
  std::vector<Step> steps;
  std::vector<std::string> results;  // of each step: the key, "yes"/"no", or "" for discard
  ScriptedConsole::Milliseconds clock;  // where the clock stands afterwards
};

void PrintTo(const KeyboardCase& c, std::ostream* out) { *out << c.name; }

class KeyboardSteps : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(KeyboardSteps, GiveTheKeysInOrder) {
  const KeyboardCase& c = GetParam();
  ScriptedConsole console;
  for (const auto& [at, keys] : c.typed) console.TypeAt(at, KeysOf(keys));
  TextScreen screen;
  Keyboard keyboard(console, screen, [] { throw EndOfInput{}; });
  std::vector<std::string> results;
  for (const Step step : c.steps) {
    switch (step) {
      case Step::kPoll:
        results.push_back(Describe(keyboard.PollKey()));
        break;
      case Step::kWait:
        results.push_back(Describe(keyboard.WaitForKey(false, CursorShape::kUnderline).value()));
        break;
      case Step::kWaiting:
        results.push_back(keyboard.KeyWaiting() ? "yes" : "no");
        break;
      case Step::kDiscard:
        keyboard.DiscardWaiting();
        results.push_back("");
        break;
    }
  }
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(console.Now(), c.clock);
}

using S = Step;

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardSteps,
    ::testing::Values(
        // The poll waits no more than a moment on the terminal, then gives the empty key.
        KeyboardCase{"PollWithNothingTypedIsEmptyAtOnce", {{1000ms, "a"}}, {S::kPoll, S::kPoll},
                     {"-", "-"}, 20ms},
        KeyboardCase{"PollTakesAKeyArrivingDuringItsMoment", {{5ms, "a"}}, {S::kPoll, S::kPoll},
                     {"a", "-"}, 15ms},
        KeyboardCase{"TypedAheadKeysComeInOrder",
                     {{0ms, "a{Left}{F1}{CtrlC}{Break}{#0}{Enter}"}},
                     {S::kPoll, S::kPoll, S::kPoll, S::kPoll, S::kPoll, S::kPoll, S::kPoll, S::kPoll},
                     {"a", "s75", "s59", "#3", "s0", "#0", "#13", "-"}, 10ms},
        KeyboardCase{"KeysOfLaterTimesQueueBehindEarlierOnes", {{0ms, "ab"}, {3ms, "c"}},
                     {S::kWait, S::kPoll, S::kPoll, S::kPoll}, {"a", "b", "c", "-"}, 13ms},
        KeyboardCase{"WaitWaitsAsLongAsItTakes", {{5000ms, "x"}}, {S::kWait}, {"x"}, 5000ms},
        KeyboardCase{"WaitingTakesNoKey", {{0ms, "a"}}, {S::kWaiting, S::kPoll, S::kWaiting},
                     {"yes", "a", "no"}, 0ms},
        KeyboardCase{"DiscardDropsWaitingAndTypedKeys", {{0ms, "ab"}, {0ms, "c"}, {400ms, "d"}},
                     {S::kWaiting, S::kDiscard, S::kPoll, S::kWait}, {"yes", "", "-", "d"}, 400ms},
        KeyboardCase{"DiscardKeepsKeysNotYetTyped", {{0ms, "a"}, {30ms, "b"}},
                     {S::kPoll, S::kPoll, S::kDiscard, S::kWait}, {"a", "-", "", "b"}, 30ms}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// While the wait for a key waits, the cursor shows in the shape asked for; once the key is
// there it is hidden again. A key already waiting is taken without showing the cursor.
TEST(KeyboardWait, ShowsTheCursorOnlyWhileWaiting) {
  ScriptedConsole console;
  console.TypeAt(0ms, KeysOf("a"));
  console.TypeAt(300ms, KeysOf("b"));
  TextScreen screen;
  Keyboard keyboard(console, screen, [] { throw EndOfInput{}; });

  EXPECT_EQ(keyboard.WaitForKey(true, CursorShape::kHalfBlock), KeysOf("a")[0]);
  EXPECT_FALSE(screen.CursorVisible());
  EXPECT_TRUE(console.Screens().empty() || !console.LastScreen().CursorVisible());

  EXPECT_EQ(keyboard.WaitForKey(true, CursorShape::kHalfBlock), KeysOf("b")[0]);
  EXPECT_FALSE(screen.CursorVisible());
  ASSERT_FALSE(console.Screens().empty());
  const TextScreen& waiting = console.LastScreen();
  EXPECT_TRUE(waiting.CursorVisible());
  EXPECT_EQ(waiting.Shape(), CursorShape::kHalfBlock);
}

// The poll brings the terminal up to date before it waits its moment, so that what the
// program drew shows while it polls.
TEST(KeyboardPoll, ShowsTheScreenBeforeItWaits) {
  ScriptedConsole console;
  console.TypeAt(100ms, KeysOf("a"));
  TextScreen screen;
  Keyboard keyboard(console, screen, [] { throw EndOfInput{}; });
  screen.PrintText("drawn", false);
  EXPECT_EQ(keyboard.PollKey(), Key());
  ASSERT_EQ(console.Screens().size(), 1u);
  EXPECT_EQ(testing::RowText(console.LastScreen(), 1), "drawn");
}

// With standard input redirected, every byte is a key of its code, nothing translated,
// and the poll waits for it; at the end the poll ends the program, the wait gives none.
TEST(KeyboardRedirected, EveryByteIsAKeyOfItsCode) {
  ScriptedConsole console(ScriptedConsole::Setup{false, true});
  console.RedirectInput(std::string("2\r\n\0\x1b[A", 7));
  TextScreen screen;
  Keyboard keyboard(console, screen, [] { throw EndOfInput{}; });
  std::vector<std::string> keys;
  for (int i = 0; i < 4; ++i) keys.push_back(Describe(keyboard.PollKey()));
  EXPECT_FALSE(keyboard.KeyWaiting());
  for (int i = 0; i < 3; ++i) {
    keys.push_back(Describe(keyboard.WaitForKey(true, CursorShape::kUnderline).value()));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"2", "#13", "#10", "#0", "#27", "[", "A"}));
  EXPECT_FALSE(screen.CursorVisible());
  EXPECT_FALSE(keyboard.WaitForKey(true, CursorShape::kUnderline).has_value());
  EXPECT_THROW(keyboard.PollKey(), EndOfInput);
}

}  // namespace
}  // namespace voradial
