// What the command line asks for before the full-screen program: the help, the version,
// the directory to change to, and the lookups without a screen.
#pragma once

#include <optional>

namespace voradial {

// Carries out the command line. The exit status when the run ends here; nothing when the
// full-screen program is to run, in the directory the command line asked for.
std::optional<int> RunCommandLine(int argc, char** argv);

}  // namespace voradial
