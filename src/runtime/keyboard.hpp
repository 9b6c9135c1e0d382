// The keyboard: keys typed ahead wait in order until the program takes them.
#pragma once

#include <deque>
#include <optional>

#include "runtime/console_device.hpp"
#include "runtime/key.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {

class Keyboard {
 public:
  Keyboard(ConsoleDevice& device, TextScreen& screen);

  // The oldest waiting key, or the empty key when none is waiting. When none is, it
  // shows the screen and lets the console sleep until something may have come (a key,
  // a resize, a signal, a key sequence's time up), so that the loops around it cost
  // nothing while the user thinks; an arriving key ends that sleep at once and is
  // returned. With a redirected standard input: its next byte as a key, waited for, or
  // none at its end.
  std::optional<Key> PollKey();

  // Whether a key is waiting (standard input a terminal).
  bool KeyWaiting();

  // Waits for the next key and takes it, the terminal cursor shown as given meanwhile.
  // With a redirected standard input: the next byte as a key, or none at its end.
  std::optional<Key> WaitForKey(bool show_cursor, CursorShape shape);

  // Drops every waiting key.
  void DiscardWaiting();

  bool InputIsTerminal() const { return input_is_terminal_; }

 private:
  // The next byte of a redirected standard input as a key, the screen shown first; none
  // at the input's end.
  std::optional<Key> NextRedirectedKey();
  // Shows the screen, lets the console sleep until something may have come, and collects
  // what has.
  void SleepUntilInput();
  Key TakeOldest();

  ConsoleDevice& device_;
  TextScreen& screen_;
  bool input_is_terminal_;
  std::deque<Key> waiting_;
};

}  // namespace voradial
