/*
 * Delivers keys one at a time, either from a queue that the console device fills or, byte by byte,
 * from a redirected standard input that bypasses the queue. The device is asked for more only when
 * the queue is empty, and the oldest key leaves first. The screen is shown before each wait.
 */
#include "runtime/keyboard.hpp"

#include <utility>

namespace voradial {

Keyboard::Keyboard(ConsoleDevice& device, TextScreen& screen)
    : device_(device), screen_(screen), input_is_terminal_(device.InputIsTerminal()) {}

std::optional<Key> Keyboard::PollKey() {
  if (!input_is_terminal_) return NextRedirectedKey();
  if (waiting_.empty()) device_.CollectKeys(waiting_);
  // Nothing typed: whoever polls waits for a key, so the console may sleep until
  // something comes.
  if (waiting_.empty()) SleepUntilInput();
  if (waiting_.empty()) return Key();
  return TakeOldest();
}

bool Keyboard::KeyWaiting() {
  if (!input_is_terminal_) return false;
  if (waiting_.empty()) device_.CollectKeys(waiting_);
  return !waiting_.empty();
}

std::optional<Key> Keyboard::WaitForKey(bool show_cursor, CursorShape shape) {
  if (!input_is_terminal_) return NextRedirectedKey();
  if (waiting_.empty()) device_.CollectKeys(waiting_);
  if (waiting_.empty()) {
    if (show_cursor) screen_.ShowCursor(shape);
    while (waiting_.empty()) SleepUntilInput();
    if (show_cursor) screen_.HideCursor();
  }
  return TakeOldest();
}

std::optional<Key> Keyboard::NextRedirectedKey() {
  device_.Show(screen_, true);
  const auto byte = device_.ReadInputByte();
  if (!byte) return std::nullopt;
  return CharacterKey(*byte);
}

void Keyboard::SleepUntilInput() {
  device_.Show(screen_, true);
  device_.WaitForInput();
  device_.CollectKeys(waiting_);
}

// The queue must not be empty here; both callers make sure of that first.
Key Keyboard::TakeOldest() {
  Key key = std::move(waiting_.front());
  waiting_.pop_front();
  return key;
}

void Keyboard::DiscardWaiting() {
  waiting_.clear();
  // Keys not yet collected still sit with the device, so clearing the queue alone would let them
  // arrive later.
  if (input_is_terminal_) device_.DiscardTypedAhead();
}

}  // namespace voradial
