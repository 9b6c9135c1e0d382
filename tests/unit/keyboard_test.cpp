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
  std::vector<std::string> results;     // of each step: the key, "yes"/"no", or "" for discard
  ScriptedConsole::Milliseconds clock;  // where the clock stands afterwards
};

void PrintTo(const KeyboardCase& c, std::ostream* out) { *out << c.name; }

class KeyboardSteps : public ::testing::TestWithParam<KeyboardCase> {};

TEST_P(KeyboardSteps, GiveTheKeysInOrder) {
  const KeyboardCase& c = GetParam();
  ScriptedConsole console;
  for (const auto& [at, keys] : c.typed) console.TypeAt(at, KeysOf(keys));
  TextScreen screen;
  Keyboard keyboard(console, screen);
  std::vector<std::string> results;
  for (const Step step : c.steps) {
    switch (step) {
      case Step::kPoll:
        results.push_back(Describe(keyboard.PollKey().value()));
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
        // A poll that finds no key sleeps until one comes.
        KeyboardCase{
            "PollWithNothingTypedSleepsUntilAKey", {{1000ms, "a"}}, {S::kPoll}, {"a"}, 1000ms},
        KeyboardCase{"TypedAheadKeysComeInOrder",
                     {{0ms, "a{Left}{F1}{CtrlC}{Break}{#0}{Enter}"}},
                     {S::kPoll, S::kPoll, S::kPoll, S::kPoll, S::kPoll, S::kPoll, S::kPoll},
                     {"a", "s75", "s59", "#3", "s0", "#0", "#13"},
                     0ms},
        KeyboardCase{"KeysOfLaterTimesQueueBehindEarlierOnes",
                     {{0ms, "ab"}, {3ms, "c"}},
                     {S::kWait, S::kPoll, S::kPoll},
                     {"a", "b", "c"},
                     3ms},
        KeyboardCase{"WaitWaitsAsLongAsItTakes", {{5000ms, "x"}}, {S::kWait}, {"x"}, 5000ms},
        KeyboardCase{"WaitingTakesNoKey",
                     {{0ms, "a"}, {10ms, "b"}},
                     {S::kWaiting, S::kPoll, S::kWaiting, S::kPoll},
                     {"yes", "a", "no", "b"},
                     10ms},
        KeyboardCase{"DiscardDropsWaitingAndTypedKeys",
                     {{0ms, "ab"}, {0ms, "c"}, {400ms, "d"}},
                     {S::kWaiting, S::kDiscard, S::kPoll},
                     {"yes", "", "d"},
                     400ms},
        KeyboardCase{"DiscardKeepsKeysNotYetTyped",
                     {{0ms, "a"}, {30ms, "b"}},
                     {S::kPoll, S::kDiscard, S::kWait},
                     {"a", "", "b"},
                     30ms},
        KeyboardCase{"DiscardAfterSleepingDropsWhatCameMeanwhile",
                     {{0ms, "a"}, {30ms, "bc"}, {60ms, "d"}},
                     {S::kPoll, S::kPoll, S::kDiscard, S::kPoll},
                     {"a", "b", "", "d"},
                     60ms}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Nothing typed and nothing to come: the keyboard sleeps, and the console's sleep would
// never end.
TEST(KeyboardSleep, WithNothingToComeSleepsForEver) {
  ScriptedConsole console;
  TextScreen screen;
  Keyboard keyboard(console, screen);
  EXPECT_THROW(keyboard.PollKey(), ScriptedConsole::OutOfKeys);
  EXPECT_THROW(keyboard.WaitForKey(false, CursorShape::kUnderline), ScriptedConsole::OutOfKeys);
}

// With standard input redirected, every byte is a key of its code, nothing translated,
// and the poll waits for it; at its end neither gives a key.
TEST(KeyboardRedirected, EveryByteIsAKeyOfItsCode) {
  ScriptedConsole console(ScriptedConsole::Setup{false, true});
  console.RedirectInput(std::string("2\r\n\0\x1b[A", 7));
  TextScreen screen;
  Keyboard keyboard(console, screen);
  std::vector<std::string> keys;
  for (int i = 0; i < 4; ++i) keys.push_back(Describe(keyboard.PollKey().value()));
  EXPECT_FALSE(keyboard.KeyWaiting());
  for (int i = 0; i < 3; ++i) {
    keys.push_back(Describe(keyboard.WaitForKey(true, CursorShape::kUnderline).value()));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"2", "#13", "#10", "#0", "#27", "[", "A"}));
  EXPECT_FALSE(screen.CursorVisible());
  EXPECT_FALSE(keyboard.WaitForKey(true, CursorShape::kUnderline).has_value());
  EXPECT_FALSE(keyboard.PollKey().has_value());
}

}  // namespace
}  // namespace voradial
