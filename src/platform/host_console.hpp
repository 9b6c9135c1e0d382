// The console of the host: the user's terminal for the screen and the keys, standard
// input and output where they are redirected.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.hpp"
#include "platform/renderer.hpp"
#include "platform/terminal.hpp"
#include "runtime/console_device.hpp"

namespace voradial {

class HostConsole : public ConsoleDevice {
 public:
  HostConsole();
  ~HostConsole() override;

  bool InputIsTerminal() const override { return input_is_terminal_; }
  bool OutputIsTerminal() const override { return output_is_terminal_; }
  void Start() override;
  void Show(TextScreen& screen, bool now) override;
  void CollectKeys(std::deque<Key>& keys, int wait_ms) override;
  void DiscardTypedAhead() override;
  std::optional<std::uint8_t> ReadInputByte() override;
  void WriteOutput(std::string_view bytes) override;
  void Restore(TextScreen& screen) override;

 private:
  using Clock = std::chrono::steady_clock;

  // Reads what the terminal has sent and decodes it; ends the program when the terminal
  // has gone away.
  void ReadKeys(std::deque<Key>& keys);
  void DecodePending(std::deque<Key>& keys);
  void FollowSize();
  [[noreturn]] void EndOnLostTerminal();

  bool input_is_terminal_;
  bool output_is_terminal_;
  std::unique_ptr<Terminal> terminal_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<KeyDecoder> decoder_;
  std::string pending_input_;   // bytes of a key sequence not complete yet
  Clock::time_point last_input_{};
  Clock::time_point last_flush_{};
  std::string output_;
  std::vector<Key> decoded_;
};

}  // namespace voradial
