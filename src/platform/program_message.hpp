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

// A wrong command line, as GNU programs report one: the message, then "Try 'voradial
// --help' for more information.", on standard error. Returns kUsageStatus.
int ReportUsageError(std::string_view message) noexcept;

}  // namespace voradial
