#include "platform/file_failure_message.hpp"

#include <cstring>
#include <new>
#include <string>

#include "platform/file_errors.hpp"
#include "platform/program_message.hpp"
#include "runtime/error_table.hpp"
#include "runtime/failure_report.hpp"
#include "runtime/line_reader.hpp"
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

// A line too long to be read is most often a whole file saved with line-feed ends, which
// the line rules read as one line.
constexpr std::string_view kLineTooLongText =
    "line longer than 32,766 characters (saved with line-feed ends? 'voradial --check' says "
    "more)";
static_assert(LineReader::kMaxLineLength == 32766);

std::string_view ReasonOf(const RunTimeFailure& failure) {
  if (failure.Line() != 0) return kLineTooLongText;
  const std::string_view reason = ReasonOfCause(failure.Cause());
  return reason.empty() ? ErrorMessage(failure.Number()) : reason;
}

std::string MessageOf(std::string_view name, std::string_view reason) {
  return QuotedWhereNeeded(name) + ": " + std::string(reason);
}

// "NAME:LINE" for a failure at a line, else the name alone, quoted where it needs it.
std::string MessageOf(std::string_view name, const RunTimeFailure& failure) {
  std::string place = QuotedWhereNeeded(name);
  if (failure.Line() != 0) place += ":" + std::to_string(failure.Line());
  return place + ": " + std::string(ReasonOf(failure));
}

int Report(std::string_view name, std::string_view reason) noexcept {
  try {
    WriteProgramMessage(MessageOf(name, reason));
  } catch (const std::bad_alloc&) {
    WriteProgramMessage(reason);
  }
  return FailureReport::kExitStatus;
}
int Report(std::string_view name, const RunTimeFailure& failure) noexcept {
  try {
    WriteProgramMessage(MessageOf(name, failure));
  } catch (const std::bad_alloc&) {
    WriteProgramMessage(ReasonOf(failure));
  }
  return FailureReport::kExitStatus;
}

}  // namespace

std::string FileFailureMessage(std::string_view name, const RunTimeFailure& failure) {
  return MessageOf(name, failure);
}

std::string FileFailureMessage(std::string_view name, int cause) {
  return MessageOf(name, ReasonOfCause(cause));
}

int ReportFileFailure(std::string_view name, const RunTimeFailure& failure) noexcept {
  return Report(name, failure);
}

int ReportFileFailure(std::string_view name, int cause) noexcept {
  return Report(name, ReasonOfCause(cause));
}

}  // namespace voradial
