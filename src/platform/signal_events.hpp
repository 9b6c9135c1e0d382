// The signals a long-running program answers (a stop, a reload), taken as events from a
// descriptor instead of by handlers: the program reads them where it reads its other
// events, on whatever thread it likes.
#pragma once

#include <initializer_list>
#include <optional>

namespace voradial {

class SignalEvents {
 public:
  // Blocks the signals in the calling thread (threads started after it inherit the
  // block) and opens a non-blocking descriptor that delivers them. A signal that the
  // program was started with ignored (SIGHUP under nohup) stays ignored.
  explicit SignalEvents(std::initializer_list<int> signals);
  ~SignalEvents();
  SignalEvents(const SignalEvents&) = delete;
  SignalEvents& operator=(const SignalEvents&) = delete;

  // The descriptor that is readable while a signal waits; -1 when it could not be made.
  int Descriptor() const { return descriptor_; }
  // The next signal waiting, or nothing.
  std::optional<int> Take();

 private:
  int descriptor_ = -1;
};

// A write to a closed pipe or socket fails with EPIPE instead of ending the program.
void IgnoreBrokenPipes();

}  // namespace voradial
