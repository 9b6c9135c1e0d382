/*
 * Joins a file's name and the reason it failed into one message, which is either returned or
 * written out. A RunTimeFailure without a host cause falls back on the text of its error number,
 * while a bare cause has no number to fall back on. Both reporting functions end in Report, which
 * gives the exit status.
 */
#include "platform/file_failure_message.hpp"

#include <cstring>
#include <new>

#include "platform/file_errors.hpp"
#include "platform/program_message.hpp"
#include "runtime/error_table.hpp"
#include "runtime/failure_report.hpp"
#include "runtime/quoted_text.hpp"

namespace voradial {

namespace {

constexpr std::string_view kNotARegularFileText = "Not a regular file";

// The host's words for its cause, or empty for a cause that is none of the host's.
std::string_view ReasonOfCause(int cause) {
  if (cause == kNotARegularFile) return kNotARegularFileText;
  // The text lies in the C library's storage and a later strerror call may overwrite it, so it has
  // to be used before then.
  if (cause > 0) return std::strerror(cause);
  return {};
}

std::string_view ReasonOf(const RunTimeFailure& failure) {
  const std::string_view reason = ReasonOfCause(failure.Cause());
  return reason.empty() ? ErrorMessage(failure.Number()) : reason;
}

std::string MessageOf(std::string_view name, std::string_view reason) {
  return QuotedWhereNeeded(name) + ": " + std::string(reason);
}

int Report(std::string_view name, std::string_view reason) noexcept {
  try {
    WriteProgramMessage(MessageOf(name, reason));
  } catch (const std::bad_alloc&) {
    // Joining name and reason needs memory; when there is none, the reason goes out without the
    // name.
    WriteProgramMessage(reason);
  }
  return FailureReport::kExitStatus;
}

}  // namespace

std::string FileFailureMessage(std::string_view name, const RunTimeFailure& failure) {
  return MessageOf(name, ReasonOf(failure));
}

std::string FileFailureMessage(std::string_view name, int cause) {
  return MessageOf(name, ReasonOfCause(cause));
}

int ReportFileFailure(std::string_view name, const RunTimeFailure& failure) noexcept {
  return Report(name, ReasonOf(failure));
}

int ReportFileFailure(std::string_view name, int cause) noexcept {
  return Report(name, ReasonOfCause(cause));
}

}  // namespace voradial
