// How many processors the program may run on.
#pragma once

namespace voradial {

// The processors of the program's affinity mask (taskset, a container's CPU set); at
// least 1.
unsigned UsableProcessors();

}  // namespace voradial
