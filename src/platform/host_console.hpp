// The console of the host: the user's terminal for the screen and the keys, standard
// input and output where they are redirected.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_collector.hpp"
#include "platform/renderer.hpp"
#include "platform/terminal.hpp"
#include "runtime/clock.hpp"
#include "runtime/console_device.hpp"

namespace voradial {

// Thrown by Start, before anything is sent to the terminal or any of its settings is
// changed, when the terminal cannot show a screen at all (it cannot place the cursor).
class TerminalUnfit {
 public:
  explicit TerminalUnfit(std::string message) : message_(std::move(message)) {}
  // One line that says why, without a line end.
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

class HostConsole : public ConsoleDevice {
 public:
  // The clock times the key sequences and the screen updates while the program is busy.
  explicit HostConsole(Clock& clock);
  ~HostConsole() override;

  bool InputIsTerminal() const override { return input_is_terminal_; }
  bool OutputIsTerminal() const override { return output_is_terminal_; }
  void Start() override;
  void Show(TextScreen& screen, bool now) override;
  void CollectKeys(std::deque<Key>& keys) override;
  void WaitForInput() override;
  void Pause(std::chrono::milliseconds time) override;
  void DiscardTypedAhead() override;
  std::optional<std::uint8_t> ReadInputByte() override;
  void WriteOutput(std::string_view bytes) override;
  void Restore(TextScreen& screen) override;

 private:
  // Hands what the terminal has sent to the key collector; throws ConsoleLost when the
  // terminal has gone away.
  void ReadInput();
  // Hands the bytes just read to the key collector.
  void TakeInput();
  void FollowSize();
  // Shows the notice of a small terminal until the terminal is large enough for the
  // screen; keys typed meanwhile are kept.
  void WaitUntilLargeEnough();

  bool input_is_terminal_;
  bool output_is_terminal_;
  std::unique_ptr<Terminal> terminal_;
  std::unique_ptr<Renderer> renderer_;
  Clock& clock_;
  std::unique_ptr<KeyCollector> keys_;
  Clock::TimePoint last_flush_{};
  bool input_ready_ = false;          // the last sleep ended because input waits
  bool terminal_keys_added_ = false;  // the terminal's own key strings are in the decoder
  std::string input_;                 // bytes just read
  std::string output_;
};

}  // namespace voradial
