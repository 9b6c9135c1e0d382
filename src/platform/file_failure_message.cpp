#include "platform/file_failure_message.hpp"

#include <cstring>
#include <new>

#include "platform/file_errors.hpp"
#include "platform/program_message.hpp"
#include "runtime/error_table.hpp"
#include "runtime/program_end.hpp"
#include "runtime/quoted_text.hpp"

namespace voradial {

namespace {

constexpr std::string_view kNotARegularFileText = "Not a regular file";

std::string_view ReasonOf(const RunTimeFailure& failure) {
  if (failure.Cause() == kNotARegularFile) return kNotARegularFileText;
  if (failure.Cause() > 0) return std::strerror(failure.Cause());
  return ErrorMessage(failure.Number());
}

}  // namespace

std::string FileFailureMessage(std::string_view name, const RunTimeFailure& failure) {
  return QuotedWhereNeeded(name) + ": " + std::string(ReasonOf(failure));
}

int ReportFileFailure(std::string_view name, const RunTimeFailure& failure) noexcept {
  try {
    WriteProgramMessage(FileFailureMessage(name, failure));
  } catch (const std::bad_alloc&) {
    WriteProgramMessage(ReasonOf(failure));
  }
  return ProgramEnd::kErrorExitStatus;
}

}  // namespace voradial
