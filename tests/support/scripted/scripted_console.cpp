/*
 * Runs a program against a clock that moves only when the program sleeps or pauses, so timing in a
 * test is exact and takes no real time. The Type methods fill script_, sorted by arrival;
 * CollectKeys hands over what is due, and WaitForInput jumps the clock to the next arrival. Show
 * keeps copies of the screens with the clock's time, for the test to look at afterwards.
 */
#include "scripted_console.hpp"

#include <algorithm>

namespace voradial::testing {

ScriptedConsole::ScriptedConsole(Setup setup) : setup_(setup) {}

void ScriptedConsole::TypeAt(Milliseconds at, const std::vector<Key>& keys) {
  // Kept in order of arrival; keys of the same time stay in the order given.
  auto place =
      std::upper_bound(script_.begin(), script_.end(), at,
                       [](Milliseconds time, const Arrival& arrival) { return time < arrival.at; });
  // Inserting into a deque invalidates its iterators, so the next place is taken from the result.
  // Stepping past the new key keeps the given order.
  for (const Key& key : keys) place = std::next(script_.insert(place, Arrival{at, key}));
}

ScriptedConsole::Milliseconds ScriptedConsole::LastArrival() const {
  // Once the clock has passed the last scripted key, new keys are timed from now, so a gap never
  // places them in the past.
  return script_.empty() ? now_ : std::max(now_, script_.back().at);
}

void ScriptedConsole::TypeApart(const std::vector<Key>& keys, Milliseconds gap) {
  Milliseconds at = LastArrival();
  for (const Key& key : keys) {
    at += gap;
    TypeAt(at, {key});
  }
}

void ScriptedConsole::TypeTogether(const std::vector<Key>& keys, Milliseconds gap) {
  TypeAt(LastArrival() + gap, keys);
}

const TextScreen& ScriptedConsole::LastScreen() const {
  return shown_.empty() ? start_screen_ : shown_.back().screen;
}

void ScriptedConsole::Show(TextScreen& screen, bool now) {
  const int bells = screen.TakeBells();
  screen.TakeScrolls();
  bells_rung_ += bells;
  // A bell alone is enough for a new entry, even when no cell has changed.
  if (!screen.Changed() && bells == 0) {
    // Nothing new: the screen kept last is now what shows at once.
    if (now && !shown_.empty()) shown_.back().at_once = true;
    return;
  }
  screen.MarkShown();
  shown_.push_back(Shown{screen, now_, bells, now, false});
}

void ScriptedConsole::CheckTerminal() const {
  if (lost_at_ && now_ >= *lost_at_) throw ConsoleLost{};
}

void ScriptedConsole::CollectKeys(std::deque<Key>& keys) {
  if (!setup_.input_is_terminal) return;
  CheckTerminal();
  while (!script_.empty() && script_.front().at <= now_) {
    keys.push_back(std::move(script_.front().key));
    script_.pop_front();
  }
}

void ScriptedConsole::WaitForInput() {
  CheckTerminal();
  // A key already due ends the wait at once: the clock stands still, the screen is not marked as
  // slept on and the sleep action does not run.
  if (!script_.empty() && script_.front().at <= now_) return;
  if (!shown_.empty()) shown_.back().slept_on = true;
  // Runs before the script is looked at again, so the action may itself add keys or take the
  // terminal away.
  if (on_sleep_) on_sleep_();
  // The loss wins a tie: with both at 200 the console is lost, whereas a key at 150 is still
  // delivered first.
  if (lost_at_ && (script_.empty() || script_.front().at >= *lost_at_)) {
    now_ = std::max(now_, *lost_at_);
    throw ConsoleLost{};
  }
  if (script_.empty()) throw OutOfKeys{};
  now_ = script_.front().at;
}

void ScriptedConsole::DiscardTypedAhead() {
  CheckTerminal();
  ++discards_;
  while (!script_.empty() && script_.front().at <= now_) script_.pop_front();
}

std::optional<std::uint8_t> ScriptedConsole::ReadInputByte() {
  // Reaching the end is not final: bytes redirected later are read from here on.
  if (input_at_ >= input_bytes_.size()) return std::nullopt;
  return static_cast<std::uint8_t>(input_bytes_[input_at_++]);
}

void ScriptedConsole::Restore(TextScreen& screen) {
  Show(screen, true);
  restored_ = true;
}

std::string RowText(const TextScreen& screen, int row) {
  std::string text = TextAt(screen, row, 1, TextScreen::kColumns);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<std::string> ScreenText(const TextScreen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= TextScreen::kRows; ++row) rows.push_back(RowText(screen, row));
  return rows;
}

std::string TextAt(const TextScreen& screen, int row, int column, int count) {
  std::string text;
  // Stops at the last column, so the text can be shorter than count.
  for (int at = column; at < column + count && at <= TextScreen::kColumns; ++at) {
    text.push_back(static_cast<char>(screen.Cell(row, at).code));
  }
  return text;
}

bool AllCellsIn(const TextScreen& screen, int foreground, int background) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const ScreenCell& cell = screen.Cell(row, column);
      if (cell.foreground != foreground || cell.background != background) return false;
    }
  }
  return true;
}

}  // namespace voradial::testing
