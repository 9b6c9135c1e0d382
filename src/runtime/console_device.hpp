// What the run-time needs of the console it runs on: showing the screen model, the keys
// typed, plain output and the restoration at the end. The platform layer provides it;
// tests can provide their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "runtime/key.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {

// Thrown by a console whose terminal has gone away (hung up, closed): nobody is left to
// see the screen or type a key, and the program ends without a key wait.
class ConsoleLost {};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Whether standard input, and standard output, is a terminal; decided once at start.
  virtual bool InputIsTerminal() const = 0;
  virtual bool OutputIsTerminal() const = 0;

  // Puts the console into the program's mode: keys raw, the interrupt key a key like any
  // other. Shows nothing.
  virtual void Start() = 0;

  // Shows the changes of the screen model: at once when `now`, otherwise only when the
  // terminal has not been brought up to date for a while, so that progress shows while
  // the program is busy.
  virtual void Show(TextScreen& screen, bool now) = 0;

  // Appends the keys that have arrived, oldest first, without waiting. Keys are never
  // lost or reordered. Throws ConsoleLost when the terminal has gone away; so do Start,
  // WaitForInput and DiscardTypedAhead.
  virtual void CollectKeys(std::deque<Key>& keys) = 0;

  // Sleeps until something may have changed for the keyboard: a key has arrived, the
  // terminal's size has changed or a signal has come, or the time of a key sequence cut
  // short is up. Returns at once when one of them already has. It makes no wake-ups of
  // its own: a console whose keys are all collected and that has nothing due sleeps
  // until the user acts. The screen must be shown first; nothing else is due meanwhile.
  virtual void WaitForInput() = 0;

  // Lets the time pass without looking at the keyboard: keys typed meanwhile wait to be
  // collected.
  virtual void Pause(std::chrono::milliseconds time) = 0;

  // Drops every key typed but not yet collected.
  virtual void DiscardTypedAhead() = 0;

  // Standard input that is not a terminal: its next byte, waiting for it; none at its end.
  virtual std::optional<std::uint8_t> ReadInputByte() = 0;

  // Plain output to standard output when that is not the terminal.
  virtual void WriteOutput(std::string_view bytes) = 0;

  // Hands the console back as it was found, with the cursor where the screen model has
  // it, visible. Never fails: whatever cannot be sent any more is left out.
  virtual void Restore(TextScreen& screen) = 0;
};

}  // namespace voradial
