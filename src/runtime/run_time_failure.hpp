// The one way a run-time service reports a failure: it ends the program with the
// run-time error report. Services throw this; the entry point hands it to the report.
#pragma once

#include <cstdint>
#include <exception>

#include "runtime/call_site.hpp"

namespace voradial {

// Error numbers that the services raise.
namespace error {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kInputPastEndOfFile = 62;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace error

class RunTimeFailure : public std::exception {
 public:
  // cause: what the host said of the failure in its own terms (for a file, an errno
  // value), 0 when the failure did not come from the host. The report shows only the
  // number; the messages of the lookups without a screen name the cause.
  // line: for a line of a file too long to be read, its number as a text editor counts
  // lines; 0 for every other failure.
  RunTimeFailure(int number, CallSite site, int cause = 0, std::uint32_t line = 0)
      : number_(number), site_(site), cause_(cause), line_(line) {}
  int Number() const { return number_; }
  CallSite Site() const { return site_; }
  int Cause() const { return cause_; }
  std::uint32_t Line() const { return line_; }
  const char* what() const noexcept override { return "run-time failure"; }

 private:
  int number_;
  CallSite site_;
  int cause_;
  std::uint32_t line_;
};

[[noreturn]] inline void Fail(int number, CallSite site) { throw RunTimeFailure(number, site); }

// A failure of the host's, with the host's own word for it kept beside the number.
[[noreturn]] inline void FailWithCause(int number, int cause, CallSite site) {
  throw RunTimeFailure(number, site, cause);
}

}  // namespace voradial
