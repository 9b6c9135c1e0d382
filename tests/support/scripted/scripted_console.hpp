// A console for in-process tests: keys scripted with the time they arrive on a clock of
// the test's own, every screen the program shows kept as a copy, plain output collected.
// The console's sleep moves the clock on to the next key's arrival. When the program goes
// to sleep and no key is left to come, it would sleep for ever: the console ends the run
// there by throwing ScriptedConsole::OutOfKeys, so that a test can look at where the
// program stands.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/console_device.hpp"
#include "runtime/key.hpp"
#include "runtime/text_screen.hpp"

namespace voradial::testing {

class ScriptedConsole : public ConsoleDevice {
 public:
  using Milliseconds = std::chrono::milliseconds;

  // Thrown when the program sleeps for a key and the script has none left.
  struct OutOfKeys {};

  struct Setup {
    bool input_is_terminal = true;
    bool output_is_terminal = true;
  };

  // One screen as the terminal was brought up to date with it. Every change is kept,
  // also those that a terminal would only be brought up to date with a little later.
  struct Shown {
    TextScreen screen;
    Milliseconds at;
    int bells;              // bells rung since the screen shown before
    bool at_once;           // asked for at once, as before every wait for a key
    bool slept_on = false;  // the program slept on it, waiting for a key
  };

  ScriptedConsole() : ScriptedConsole(Setup{}) {}
  explicit ScriptedConsole(Setup setup);

  // Keys typed at a time of the clock (from 0 on); keys of the same time arrive together.
  void TypeAt(Milliseconds at, const std::vector<Key>& keys);
  // Keys typed one after another, each `gap` after the one before, the first `gap` after
  // the last key scripted so far.
  void TypeApart(const std::vector<Key>& keys, Milliseconds gap = Milliseconds(50));
  // Keys typed at once, `gap` after the last key scripted so far.
  void TypeTogether(const std::vector<Key>& keys, Milliseconds gap = Milliseconds(50));
  // An action run each time the program goes to sleep for a key, before the clock moves
  // on: what the test does while the program waits, as another program would.
  void OnSleep(std::function<void()> action) { on_sleep_ = std::move(action); }
  // The terminal goes away at that time: from then on the console throws ConsoleLost.
  void LoseTerminalAt(Milliseconds at) { lost_at_ = at; }
  // Bytes of a standard input that is not a terminal.
  void RedirectInput(std::string_view bytes) { input_bytes_.append(bytes); }

  Milliseconds Now() const { return now_; }
  const std::vector<Shown>& Screens() const { return shown_; }
  // The screen shown last; the program's start screen before anything was shown.
  const TextScreen& LastScreen() const;
  int BellsRung() const { return bells_rung_; }
  const std::string& Output() const { return output_; }
  bool Started() const { return started_; }
  bool Restored() const { return restored_; }
  // Keys still to arrive, and keys that arrived but were never collected.
  std::size_t KeysLeft() const { return script_.size(); }
  int Discards() const { return discards_; }

  bool InputIsTerminal() const override { return setup_.input_is_terminal; }
  bool OutputIsTerminal() const override { return setup_.output_is_terminal; }
  void Start() override { started_ = true; }
  void Show(TextScreen& screen, bool now) override;
  void CollectKeys(std::deque<Key>& keys) override;
  void WaitForInput() override;
  void Pause(Milliseconds time) override { now_ += time; }
  void DiscardTypedAhead() override;
  std::optional<std::uint8_t> ReadInputByte() override;
  void WriteOutput(std::string_view bytes) override { output_.append(bytes); }
  void Restore(TextScreen& screen) override;

 private:
  // Throws ConsoleLost once the terminal has gone away.
  void CheckTerminal() const;

  struct Arrival {
    Milliseconds at;
    Key key;
  };

  Milliseconds LastArrival() const;

  Setup setup_;
  std::deque<Arrival> script_;  // in order of arrival
  std::string input_bytes_;
  std::size_t input_at_ = 0;
  Milliseconds now_{0};
  std::optional<Milliseconds> lost_at_;
  std::vector<Shown> shown_;
  TextScreen start_screen_;
  int bells_rung_ = 0;
  std::string output_;
  bool started_ = false;
  bool restored_ = false;
  int discards_ = 0;
  std::function<void()> on_sleep_;
};

// The text of a row of the screen, its trailing blanks dropped.
std::string RowText(const TextScreen& screen, int row);
// The text of every row, 1 to 25, trailing blanks dropped.
std::vector<std::string> ScreenText(const TextScreen& screen);
// The text of the cells of a row from a column on.
std::string TextAt(const TextScreen& screen, int row, int column, int count);
// Whether every cell of the screen has these colours.
bool AllCellsIn(const TextScreen& screen, int foreground, int background);

}  // namespace voradial::testing
