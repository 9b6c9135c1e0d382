// The place of a service call in the application, as the error report names it.
#pragma once

#include <cstdint>
#include <source_location>

namespace voradial {

// Where a failing service was called from: the report shows it as the call offset after
// the code base. Every call of a service in the application gets its own fixed offset,
// taken from the module it stands in and its line there; a service that calls another
// passes its own caller's place on.
class CallSite {
 public:
  // The place of the call being made: costs nothing until the offset is asked for.
  static constexpr CallSite Here(std::source_location where = std::source_location::current()) {
    return CallSite(where.file_name(), where.line(), 0);
  }
  static constexpr CallSite FromOffset(std::uint16_t offset) { return CallSite(nullptr, 0, offset); }

  std::uint16_t Offset() const;
  bool operator==(const CallSite&) const = default;

 private:
  constexpr CallSite(const char* file_name, std::uint_least32_t line, std::uint16_t offset)
      : file_name_(file_name), line_(line), offset_(offset) {}
  const char* file_name_;  // null for a place given by its offset
  std::uint_least32_t line_;
  std::uint16_t offset_;
};

// The call offset of a line of a source file: the module's place in the program's code
// plus the line. Application modules have fixed, separate ranges; anything else falls into
// the range of the run-time itself.
std::uint16_t CallOffsetOf(const char* file_name, std::uint_least32_t line);

// The place of a failure that no call of the application names, such as storage running
// out inside the run-time itself.
inline constexpr CallSite kRunTimePlace = CallSite::FromOffset(0x8000);

// The code base: where the program's code lies, one value for the whole run.
inline constexpr std::uint16_t kCodeBase = 0x1A2F;

}  // namespace voradial
