// The command line's --serve, turned into the service's options and run.
#pragma once

#include "app/command_line.hpp"

namespace voradial {

// The exit status: 0 after a stop, 2 for an address that is none or cannot be listened at.
int RunServeCommand(const CommandLine& command);

}  // namespace voradial
