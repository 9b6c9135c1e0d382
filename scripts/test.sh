#!/usr/bin/env bash
# Builds and runs every test twice: in a normal build, and in one with AddressSanitizer
# and UndefinedBehaviorSanitizer; then builds the Debian package and checks it with
# lintian. Fails when any test fails. Under CI (CI set), warnings are errors.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" test
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
werror=OFF
[ -n "${CI:-}" ] && werror=ON

run_suite() {
  local preset=$1
  echo "== building build/$preset" >&2
  bash "$top/scripts/build.sh" "$preset" -DVORADIAL_WERROR=$werror
  echo "== testing build/$preset" >&2
  (cd "$top" && ctest --preset "$preset" --parallel "$((jobs * 2))")
}

run_suite test
run_suite sanitize
echo "== the Debian package" >&2
bash "$top/scripts/package.sh"
echo "== all tests passed" >&2
