#!/usr/bin/env bash
# Builds and runs every test twice: in a normal build, and in one with AddressSanitizer
# and UndefinedBehaviorSanitizer. Fails when any test fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 2)
werror=OFF
[ -n "${CI:-}" ] && werror=ON

run_suite() {
  local dir=$1; shift
  echo "== building $dir" >&2
  bash "$top/scripts/build.sh" "$dir" -DVORADIAL_WERROR=$werror "$@"
  echo "== testing $dir" >&2
  (cd "$dir" && ctest --output-on-failure --parallel "$((jobs * 2))" --timeout 300)
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite "$top/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite "$top/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DVORADIAL_SANITIZE=ON -DVORADIAL_BENCHMARKS=OFF
echo "== all tests passed" >&2
