// The run-time error report: which failures end the program with it, the row that names
// the error and its place, and the exit status that goes with it. The full screen and the
// one-shot lookups both end a failure this way.
#pragma once

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/call_site.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

struct FailureReport {
  // The exit status of every end by a run-time error.
  static constexpr int kExitStatus = 255;
  // The module the report names.
  static constexpr std::string_view kModuleName = "VORADIAL";

  int number;     // the error number
  CallSite site;  // the place of the failing call

  // The report's row as it is written: the message, the module, the place.
  std::string Row() const;
};

// Runs work. When a run-time failure ends it, or storage runs out, the report of that
// failure comes back (storage running out is "Out of memory" at the run-time's own
// place); nothing when work returns. Every other exception passes through.
template <typename Work>
std::optional<FailureReport> ReportFailureOf(Work&& work) {
  try {
    std::forward<Work>(work)();
  } catch (const RunTimeFailure& failure) {
    return FailureReport{failure.Number(), failure.Site()};
  } catch (const std::bad_alloc&) {
    return FailureReport{error::kOutOfMemory, kRunTimePlace};
  }
  return std::nullopt;
}

}  // namespace voradial
