// The fuzzers' one way to report a finding: a property that does not hold ends the run,
// naming the check that failed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace voradial {

inline void Check(bool condition, std::source_location where = std::source_location::current()) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s:%u\n", where.file_name(), where.line());
  std::abort();
}

}  // namespace voradial
