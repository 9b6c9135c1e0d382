#!/usr/bin/env bash
# The test command (CI runs it through .ci/run): fails when any step fails.
#   1. the layout of the C++ files (scripts/check-format.sh; skipped without clang-format)
#   2. every test in a normal build (build/test)
#   3. the answers loaded into sqlite3, PostgreSQL, DuckDB and Dask and joined there,
#      held equal to one --numbers process (scripts/test-engines.sh)
#   4. the pictures of the screens made again and compared with docs/screens
#   5. every benchmark once, quickly (scripts/bench.sh --quick: figures printed, none
#      compared)
#   6. every test again with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build/sanitize)
#   7. the fuzzers, built with clang, 10 seconds each (scripts/fuzz.sh 10)
#   8. the Debian package, checked with lintian (scripts/package.sh)
# Under CI (CI set), warnings of the gcc builds are errors. CMAKE_BUILD_PARALLEL_LEVEL caps
# the build jobs and the tests run at once (CTEST_PARALLEL_LEVEL the tests alone); unless
# told, the builds take every core and the tests run two to a core, as most of them wait
# on a terminal or a process.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" test
cores=$(nproc 2>/dev/null || echo 2)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$cores}
test_jobs=${CTEST_PARALLEL_LEVEL:-${CMAKE_BUILD_PARALLEL_LEVEL:-$((cores * 2))}}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
start=$SECONDS

step() { echo "== [$((SECONDS - start)) s] $*" >&2; }

run_suite() {
  local preset=$1
  step "building build/$preset"
  bash "$top/scripts/build.sh" "$preset" -DVORADIAL_WERROR=$werror
  step "testing build/$preset ($test_jobs at a time)"
  (cd "$top" && ctest --preset "$preset" --parallel "$test_jobs")
}

step "the layout of the C++ files"
bash "$top/scripts/check-format.sh"
run_suite test
step "the answers through sqlite3, PostgreSQL, DuckDB and Dask"
bash "$top/scripts/test-engines.sh" "$top/build/test/voradial"
step "the pictures of the screens"
bash "$top/scripts/screenshots.sh" --check
step "every benchmark once, quickly"
bash "$top/scripts/bench.sh" --quick
run_suite sanitize
step "the fuzzers, 10 seconds each"
bash "$top/scripts/fuzz.sh" 10
step "the Debian package"
bash "$top/scripts/package.sh"
step "all tests passed"
