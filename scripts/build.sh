#!/usr/bin/env bash
# Configures and builds one of the builds of CMakePresets.json in build/PRESET:
#   build.sh PRESET [CMAKE OPTIONS...] [--target TARGET]...
# The CMake options (-DNAME=VALUE) go to the configure step; each --target builds only
# that target (and what it needs) instead of the whole preset. Ninja is used when it is
# installed (for a build directory made from now on); CMAKE_BUILD_PARALLEL_LEVEL caps the
# jobs (all cores unless told).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=$1; shift
configure=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) targets+=(--target "$2"); shift 2 ;;
    --target=*) targets+=(--target "${1#--target=}"); shift ;;
    *) configure+=("$1"); shift ;;
  esac
done
cd "$top"
if [ ! -f "build/$preset/CMakeCache.txt" ] && [ -z "${CMAKE_GENERATOR:-}" ] &&
    command -v ninja >/dev/null; then
  export CMAKE_GENERATOR=Ninja
fi
cmake --preset "$preset" "${configure[@]}" >/dev/null
cmake --build --preset "$preset" "${targets[@]}" \
  --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
