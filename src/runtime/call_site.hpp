// The place of a service call in the application, as the error report names it.
#pragma once

#include <cstdint>

namespace voradial {

// Where a failing service was called from: the report shows it as the call offset after
// the code base. Every call of a service in the application has its own fixed offset, a
// named constant of the application, so the place a report names stays the same however
// the application's text is edited; a service that calls another passes its caller's
// place on.
class CallSite {
 public:
  constexpr explicit CallSite(std::uint16_t offset) : offset_(offset) {}

  constexpr std::uint16_t Offset() const { return offset_; }
  bool operator==(const CallSite&) const = default;

 private:
  std::uint16_t offset_;
};

// The place of a failure that no call of the application names, such as storage running
// out inside the run-time itself.
inline constexpr CallSite kRunTimePlace{0x8000};

// The code base: where the program's code lies, one value for the whole run.
inline constexpr std::uint16_t kCodeBase = 0x1A2F;

}  // namespace voradial
