// A console that shows nothing and has no keys: the run-time of a lookup made without a
// screen, which uses only the file channels.
#pragma once

#include "runtime/console_device.hpp"

namespace voradial {

class SilentConsole : public ConsoleDevice {
 public:
  bool InputIsTerminal() const override { return false; }
  bool OutputIsTerminal() const override { return false; }
  void Start() override {}
  void Show(TextScreen&, bool) override {}
  void CollectKeys(std::deque<Key>&) override {}
  void WaitForInput() override {}
  void Pause(std::chrono::milliseconds) override {}
  void DiscardTypedAhead() override {}
  std::optional<std::uint8_t> ReadInputByte() override { return std::nullopt; }
  void WriteOutput(std::string_view) override {}
  void Restore(TextScreen&) override {}
};

}  // namespace voradial
