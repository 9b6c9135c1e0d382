// --serve: the directory file answered over HTTP until SIGTERM or SIGINT.
#pragma once

#include "service/service_options.hpp"

namespace voradial {

// Serves until stopped; the exit status: 0 after a stop, 2 when the address cannot be
// listened at (a message says why).
int RunService(const ServiceOptions& options);

}  // namespace voradial
