// The time as the console's services see it: the host's steady clock in the program, a
// clock that a test moves by hand. Services that measure time take one from outside.
#pragma once

#include <chrono>

namespace voradial {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual TimePoint Now() = 0;
};

// The host's monotonic clock.
class SteadyClock final : public Clock {
 public:
  TimePoint Now() override { return std::chrono::steady_clock::now(); }
};

}  // namespace voradial
