// The program's own lines on standard error: its name, then what is wrong. Every message
// of the program that is not the run-time error report goes through here.
#pragma once

#include <string_view>

namespace voradial {

// The exit status of a wrong command line.
inline constexpr int kUsageStatus = 2;

// Writes "voradial: " and the message as one line to standard error, without needing
// any storage; a failing write is ignored.
void WriteProgramMessage(std::string_view message) noexcept;

// Standard output refused what the program wrote (errno value error): "write error" and
// the reason, as coreutils say it when they close standard output; nothing for a reader
// that has gone away (a closed pipe), whose end is no fault of the program's. Returns
// status.
int ReportWriteError(int error, int status) noexcept;

// A wrong command line, as GNU programs report one: the message, then "Try 'voradial
// --help' for more information.", on standard error. Returns kUsageStatus.
int ReportUsageError(std::string_view message) noexcept;

}  // namespace voradial
