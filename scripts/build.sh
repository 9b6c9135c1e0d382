#!/usr/bin/env bash
# Configures and builds one of the builds of CMakePresets.json in build/PRESET:
# build.sh PRESET [CMAKE OPTIONS...]. Ninja is used when it is installed (for a build
# directory made from now on); CMAKE_BUILD_PARALLEL_LEVEL caps the jobs (all cores unless
# told).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=$1; shift
cd "$top"
if [ ! -f "build/$preset/CMakeCache.txt" ] && [ -z "${CMAKE_GENERATOR:-}" ] &&
    command -v ninja >/dev/null; then
  export CMAKE_GENERATOR=Ninja
fi
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
