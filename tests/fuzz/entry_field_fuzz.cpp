// Fuzzes the masked entry field with any keys, typed one by one into a field of any
// width, restricted or open, anywhere on a row that holds other text: a straightforward
// model of the field's rules, key by key, must agree on the outcome (entered, escaped or
// still waiting), the field text, the row as it shows at every wait for a key and at the
// end, the cursor, and the rest of the screen left alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <string>
#include <vector>

#include "app/entry_field.hpp"
#include "app/lookup_state.hpp"
#include "fuzz_check.hpp"
#include "runtime/key.hpp"
#include "runtime/runtime.hpp"
#include "scripted/memory_files.hpp"
#include "scripted/scripted_console.hpp"

namespace voradial {
namespace {

using testing::ScriptedConsole;

// The place that the fuzzer's calls name.
constexpr CallSite kTestPlace{0x0001};

enum class Outcome { kWaiting, kEntered, kEscaped };

// The field's rules on its row alone: what is typed, what the row shows, where the cursor
// stands.
class FieldModel {
 public:
  FieldModel(int width, bool restricted, int row, int column, std::string row_text)
      : width_(width),
        restricted_(restricted),
        row_(row),
        column_(column),
        shown_(std::move(row_text)) {
    DrawMask();
  }

  void Feed(const Key& key) {
    if (outcome_ != Outcome::kWaiting) return;
    if (key == std::string(1, '\b')) {
      text_.clear();
      DrawMask();
      return;
    }
    if (static_cast<int>(text_.size()) >= width_) {
      if (key == "\r") Finish();
      return;
    }
    if (static_cast<unsigned char>(key[0]) == 27 && key.size() == 1) {
      outcome_ = Outcome::kEscaped;
      return;
    }
    if (restricted_ &&
        (key.size() != 1 || std::string("0123456789.-,\b\r").find(key[0]) == std::string::npos)) {
      return;
    }
    if (key == "\r") {
      Finish();
      return;
    }
    if (key.size() != 1) return;
    if (width_ == 1) {
      text_ = key;
      shown_[static_cast<std::size_t>(column_ - 1)] = key[0];
      outcome_ = Outcome::kEntered;
      cursor_row_ = row_ + 1;
      cursor_column_ = 1;
      return;
    }
    shown_[static_cast<std::size_t>(column_ - 1) + text_.size()] = key[0];
    text_ += key;
    cursor_column_ = column_ + static_cast<int>(text_.size());
  }

  Outcome State() const { return outcome_; }
  const std::string& Text() const { return text_; }
  const std::string& Shown() const { return shown_; }
  int CursorRow() const { return cursor_row_; }
  int CursorColumn() const { return cursor_column_; }

 private:
  void DrawMask() {
    for (int at = 0; at < width_; ++at) shown_[static_cast<std::size_t>(column_ - 1 + at)] = '#';
    cursor_row_ = row_;
    cursor_column_ = column_;
  }
  void Finish() {
    for (int at = 0; at < width_; ++at) {
      shown_[static_cast<std::size_t>(column_ - 1 + at)] =
          at < static_cast<int>(text_.size()) ? text_[static_cast<std::size_t>(at)] : ' ';
    }
    outcome_ = Outcome::kEntered;
    cursor_row_ = row_ + 1;
    cursor_column_ = 1;
  }

  int width_;
  bool restricted_;
  int row_;
  int column_;
  std::string shown_;
  std::string text_;
  Outcome outcome_ = Outcome::kWaiting;
  int cursor_row_ = 0;
  int cursor_column_ = 0;
};

std::string RowCodes(const TextScreen& screen, int row) {
  std::string codes;
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    codes.push_back(static_cast<char>(screen.Cell(row, column).code));
  }
  return codes;
}

// A key of the kinds that matter to a field: the accepted characters, Backspace, Enter
// and Esc most often, then any character, then keys without a character.
Key NextKey(FuzzedDataProvider& data, bool open_field) {
  static const char kCommon[] = "0123456789.-,\b\r\x1b";
  switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
    case 1:
      return CharacterKey(
          static_cast<std::uint8_t>(kCommon[data.ConsumeIntegralInRange<std::size_t>(0, 15)]));
    case 2: {
      // An open field shows what it takes as typed: there, control codes other than
      // Backspace, Enter and Esc (which the screen would carry out) stay out.
      std::uint8_t code = data.ConsumeIntegral<std::uint8_t>();
      if (open_field && code < 32) code = static_cast<std::uint8_t>(code + 32);
      return CharacterKey(code);
    }
    default:
      return ScanKey(data.ConsumeIntegral<std::uint8_t>());
  }
}

void RunOne(FuzzedDataProvider& data) {
  const int width = data.ConsumeIntegralInRange(1, 6);
  const bool restricted = data.ConsumeIntegralInRange(0, 3) != 0;
  const int row = data.ConsumeIntegralInRange(1, 23);
  const int column = data.ConsumeIntegralInRange(1, TextScreen::kColumns + 1 - width);
  std::string row_text(TextScreen::kColumns, ' ');
  for (char& c : row_text) c = static_cast<char>(data.ConsumeIntegralInRange(32, 126));
  std::vector<Key> keys;
  const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, 40);
  for (std::size_t at = 0; at < count && data.remaining_bytes() > 0; ++at)
    keys.push_back(NextKey(data, !restricted));

  ScriptedConsole console;
  console.TypeApart(keys);
  testing::MemoryFiles files;
  Runtime runtime(console, files);
  runtime.SetColor(7, 1, kTestPlace);
  runtime.ClearScreen();
  runtime.Locate(row, 1, kTestPlace);
  runtime.PrintText(row_text, false);
  runtime.Locate(row + 1, 1, kTestPlace);
  runtime.PrintText("below", false);
  runtime.Locate(row, column, kTestPlace);
  const TextScreen before = runtime.Screen();

  LookupState state;
  state.field.field_spec = static_cast<float>(restricted ? -width : width);
  Outcome outcome = Outcome::kWaiting;
  try {
    outcome = RunEntryField(runtime, state) == FieldOutcome::kEntered ? Outcome::kEntered
                                                                      : Outcome::kEscaped;
  } catch (const ScriptedConsole::OutOfKeys&) {
  }

  // The model, key by key; the row it shows before each key is what the field showed
  // while it waited for that key.
  FieldModel model(width, restricted, row, column, row_text);
  std::vector<std::string> waits;
  std::size_t taken = 0;
  for (const Key& key : keys) {
    if (model.State() != Outcome::kWaiting) break;
    if (waits.empty() || waits.back() != model.Shown()) waits.push_back(model.Shown());
    model.Feed(key);
    ++taken;
  }
  if (model.State() == Outcome::kWaiting && (waits.empty() || waits.back() != model.Shown())) {
    waits.push_back(model.Shown());
  }

  Check(outcome == model.State());
  Check(state.field.field_text == model.Text());
  Check(console.KeysLeft() == keys.size() - taken);
  const TextScreen& screen = runtime.Screen();
  Check(RowCodes(screen, row) == model.Shown());
  if (outcome == Outcome::kWaiting) {
    const TextScreen& shown = console.LastScreen();
    Check(shown.Row() == model.CursorRow() && shown.Column() == model.CursorColumn());
    Check(!shown.CursorVisible());
  } else if (outcome == Outcome::kEntered) {
    Check(screen.Row() == model.CursorRow() && screen.Column() == model.CursorColumn());
  }
  for (int other = 1; other <= TextScreen::kRows; ++other) {
    if (other != row) Check(RowCodes(screen, other) == RowCodes(before, other));
  }
  std::vector<std::string> shown_waits;
  for (const auto& shown : console.Screens()) {
    if (!shown.at_once) continue;
    const std::string codes = RowCodes(shown.screen, row);
    if (shown_waits.empty() || shown_waits.back() != codes) shown_waits.push_back(codes);
  }
  Check(shown_waits == waits);
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  voradial::RunOne(data);
  return 0;
}
