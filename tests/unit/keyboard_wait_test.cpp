// How the keyboard waits: a poll that finds no key shows the screen and lets the console
// sleep; a key that has come is handed over without either; a wait for a key sleeps as
// often as it is woken without a key, the screen shown before every sleep.
#include "runtime/keyboard.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace voradial {
namespace {

// A console that writes down what the keyboard asks of it. Each sleep takes the next
// entry of `arrivals`: the keys that come while it sleeps (none: woken without a key,
// as by a resize).
class RecordingConsole : public ConsoleDevice {
 public:
  bool InputIsTerminal() const override { return true; }
  bool OutputIsTerminal() const override { return true; }
  void Start() override {}
  void Show(TextScreen& screen, bool now) override {
    calls.push_back(now ? "show" : "show-when-due");
    cursor_shown.push_back(screen.CursorVisible());
  }
  void CollectKeys(std::deque<Key>& keys) override {
    calls.push_back("collect");
    for (Key& key : arrived) keys.push_back(key);
    arrived.clear();
  }
  void WaitForInput() override {
    calls.push_back("sleep");
    if (arrivals.empty()) return;
    arrived = arrivals.front();
    arrivals.pop_front();
  }
  void Pause(std::chrono::milliseconds) override {}
  void DiscardTypedAhead() override { arrived.clear(); }
  std::optional<std::uint8_t> ReadInputByte() override { return std::nullopt; }
  void WriteOutput(std::string_view) override {}
  void Restore(TextScreen&) override {}

  std::vector<Key> arrived;               // typed, not collected yet
  std::deque<std::vector<Key>> arrivals;  // what each sleep brings
  std::vector<std::string> calls;
  std::vector<bool> cursor_shown;  // at each show
};

using Calls = std::vector<std::string>;

struct Fixture {
  RecordingConsole console;
  TextScreen screen;
  Keyboard keyboard{console, screen};
};

TEST(KeyboardPoll, WithoutAKeyShowsTheScreenThenSleeps) {
  Fixture f;
  EXPECT_EQ(f.keyboard.PollKey(), Key());
  EXPECT_EQ(f.console.calls, (Calls{"collect", "show", "sleep", "collect"}));
}

TEST(KeyboardPoll, AKeyComingDuringTheSleepIsReturnedAtOnce) {
  Fixture f;
  f.console.arrivals = {{CharacterKey('7')}};
  EXPECT_EQ(f.keyboard.PollKey(), CharacterKey('7'));
  EXPECT_EQ(f.console.calls, (Calls{"collect", "show", "sleep", "collect"}));
}

TEST(KeyboardPoll, AKeyAlreadyTypedNeedsNeitherShowNorSleep) {
  Fixture f;
  f.console.arrived = {CharacterKey('1'), ScanKey(scan::kLeft)};
  EXPECT_EQ(f.keyboard.PollKey(), CharacterKey('1'));
  EXPECT_EQ(f.keyboard.PollKey(), ScanKey(scan::kLeft));
  EXPECT_EQ(f.console.calls, (Calls{"collect"}));
}

TEST(KeyboardPoll, KeysStayInOrderAcrossSleeps) {
  Fixture f;
  f.console.arrivals = {{}, {CharacterKey('a'), CharacterKey('b')}};
  std::vector<Key> got;
  while (got.size() < 2) {
    Key key = f.keyboard.PollKey().value();
    if (!key.empty()) got.push_back(key);
  }
  EXPECT_EQ(got, (std::vector<Key>{CharacterKey('a'), CharacterKey('b')}));
  EXPECT_EQ(f.console.calls,
            (Calls{"collect", "show", "sleep", "collect", "collect", "show", "sleep", "collect"}));
}

TEST(KeyboardWaitForKey, SleepsAgainAfterEveryWakeWithoutAKeyShowingTheScreenEachTime) {
  Fixture f;
  f.console.arrivals = {{}, {}, {CharacterKey('x')}};
  EXPECT_EQ(f.keyboard.WaitForKey(true, CursorShape::kHalfBlock), CharacterKey('x'));
  EXPECT_EQ(f.console.calls, (Calls{"collect", "show", "sleep", "collect", "show", "sleep",
                                    "collect", "show", "sleep", "collect"}));
  EXPECT_EQ(f.console.cursor_shown, (std::vector<bool>{true, true, true}))
      << "the cursor shows while it waits";
  EXPECT_FALSE(f.screen.CursorVisible()) << "and is hidden once the key has come";
}

TEST(KeyboardWaitForKey, AKeyAlreadyTypedIsTakenWithoutSleeping) {
  Fixture f;
  f.console.arrived = {CharacterKey(control::kEnter)};
  EXPECT_EQ(f.keyboard.WaitForKey(true, CursorShape::kUnderline), CharacterKey(control::kEnter));
  EXPECT_EQ(f.console.calls, (Calls{"collect"}));
  EXPECT_FALSE(f.screen.CursorVisible());
}

TEST(KeyboardKeyWaiting, LooksWithoutSleeping) {
  Fixture f;
  EXPECT_FALSE(f.keyboard.KeyWaiting());
  f.console.arrived = {CharacterKey('2')};
  EXPECT_TRUE(f.keyboard.KeyWaiting());
  EXPECT_EQ(f.console.calls, (Calls{"collect", "collect"}));
}

}  // namespace
}  // namespace voradial
