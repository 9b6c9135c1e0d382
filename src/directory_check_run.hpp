// The runs of --check and --diff: their files opened, their output written in blocks.
#pragma once

#include "app/command_line.hpp"

namespace voradial {

// --check: 0 when no file has a finding, 1 when some has, 255 when a file cannot be read
// (each is checked all the same).
int RunCheck(const CommandLine& command);
// --diff: 0 when the two files' answers are the same, 1 when they differ, 255 when one
// cannot be read.
int RunDiff(const CommandLine& command);

}  // namespace voradial
