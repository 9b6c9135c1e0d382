// The lookups without a screen that answer in records: --numbers, --city and --area, and
// every lookup with --json.
#pragma once

#include "app/command_line.hpp"

namespace voradial {

// Carries out the lookup; the exit status. The directory is that of the current
// directory, which the command line's -C has already changed.
int RunQuestion(const CommandLine& command);

}  // namespace voradial
