// What the program says, outside the full screen, when a file it reads fails: the file's
// name as it was looked for and the reason in the host's words, as grep and cat say it.
#pragma once

#include <string>
#include <string_view>

#include "runtime/run_time_failure.hpp"

namespace voradial {

// "NAME: REASON": the name quoted where it needs it; the reason the host's text of the
// failure's cause (strerror: "No such file or directory", "Is a directory", "Permission
// denied", "Input/output error"), "Not a regular file" for a FIFO, a device or a socket,
// and the error's own text when the failure has no cause from the host. A line too long
// to be read gives "NAME:LINE: line longer than 32,766 characters (saved with line-feed
// ends? 'voradial --check' says more)".
std::string FileFailureMessage(std::string_view name, const RunTimeFailure& failure);
// The same for a failure known only by the host's cause (an errno value, or
// kNotARegularFile), as an open made outside the file channels gives it.
std::string FileFailureMessage(std::string_view name, int cause);

// Writes "voradial: " and FileFailureMessage on standard error; returns the exit status
// of a run-time error, 255.
int ReportFileFailure(std::string_view name, const RunTimeFailure& failure) noexcept;
int ReportFileFailure(std::string_view name, int cause) noexcept;

}  // namespace voradial
