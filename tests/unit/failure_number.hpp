// The error number with which an operation ends the program, for tests of failures.
#pragma once

#include <functional>

#include "runtime/run_time_failure.hpp"

namespace voradial {

// The number of the failure the operation raises, or 0 when it raises none.
inline int FailureNumber(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RunTimeFailure& failure) {
    return failure.Number();
  }
  return 0;
}

}  // namespace voradial
