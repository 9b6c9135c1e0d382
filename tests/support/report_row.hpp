// The report row of the run-time error report, as the tests on the scripted console and
// on a real terminal read it back.
#pragma once

#include <string>

namespace voradial::harness {

// Whether the row is the report row for the message: the message, the module and a place
// of two groups of four upper-case hexadecimal digits, the first of them the code base.
inline bool IsReportRow(const std::string& row, const std::string& message) {
  const std::string start = message + " in module VORADIAL at address 1A2F:";
  if (row.size() != start.size() + 4 || row.compare(0, start.size(), start) != 0) return false;
  return row.find_first_not_of("0123456789ABCDEF", start.size()) == std::string::npos;
}

}  // namespace voradial::harness
