#!/usr/bin/env bash
# Runs the tests on a machine kept busy, to show that none of them depends on a quiet
# machine: one spinning process per core, the sanitizer build's whole suite three times
# at once, then the end-to-end tests three times in a row, one test at a time. Prints the
# figures of every run. For developers; CI runs scripts/test.sh.
#
#   scripts/test-under-load.sh                 every core of the machine is kept busy
#   LOAD_CPUS=0,1 scripts/test-under-load.sh   only these cores: the build, the spinners
#                                              and the tests all run there, as on a small
#                                              CI machine
#
# The build takes one job per core it may use (CMAKE_BUILD_PARALLEL_LEVEL tells another
# number). Every spinner and every run of tests is a process group of its own, and the
# groups are stopped however the script ends (success, failure, Ctrl-C or a signal): the
# test binaries of a run still going, and the programs they started, stop with it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/sanitize"

pin=()
if [ -n "${LOAD_CPUS:-}" ]; then
  pin=(taskset -c "$LOAD_CPUS")
  cores=$("${pin[@]}" nproc)
else
  cores=$(nproc 2>/dev/null || echo 2)
fi

echo "== building $build on $cores cores" >&2
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$cores} \
  "${pin[@]}" bash "$top/scripts/build.sh" sanitize >/dev/null
suite=()
for binary in "$build"/tests/*_tests; do
  [ -x "$binary" ] && suite+=("$binary")
done
e2e="$build/tests/e2e_tests"
[ ${#suite[@]} -gt 0 ] && [ -x "$e2e" ] || { echo "no test binaries in $build/tests" >&2; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d "${TMPDIR:-/tmp}/voradial-load-XXXXXX")

# From here on every job started in the background is a process group of its own, whose
# id is the job's process id: a signal to the group reaches everything the job started.
# (Ctrl-C reaches this script alone, whose trap then stops the groups.)
set -m
spinners=()
runs=()
stop_all() {
  local pid
  for pid in "${runs[@]}" "${spinners[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  for pid in "${runs[@]}" "${spinners[@]}"; do wait "$pid" 2>/dev/null || true; done
  runs=()
  spinners=()
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# One test binary, its log kept; prints "<binary>: <passed> passed, <skipped> skipped of
# <total> in <seconds>s" and FAILED when it failed.
run_binary() {
  local binary=$1 log=$2
  local start=$SECONDS status=0
  "${pin[@]}" "$binary" --gtest_color=no >"$log" 2>&1 || status=$?
  local total passed skipped
  total=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log" | tail -n 1)
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | tail -n 1)
  skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\{0,1\}, listed below:.*/\1/p' "$log" | tail -n 1)
  printf '%s: %s passed, %s skipped of %s in %ss' "$(basename "$binary")" "${passed:-0}" "${skipped:-0}" \
    "${total:-?}" "$((SECONDS - start))"
  [ "$status" -eq 0 ] && echo || echo " FAILED (exit $status, log $log)"
  return "$status"
}

# The whole suite, one binary after the other, into one line of figures.
run_suite() {
  local name=$1 status=0 binary line
  line="$name:"
  for binary in "${suite[@]}"; do
    line+="  $(run_binary "$binary" "$logs/$name-$(basename "$binary").log")" || status=1
  done
  echo "$line" >"$logs/$name.figures"
  return "$status"
}

for ((i = 0; i < cores; ++i)); do
  "${pin[@]}" bash -c 'while :; do :; done' &
  spinners+=($!)
done
echo "== $cores spinning processes: ${spinners[*]}" >&2

failed=0
start=$SECONDS
echo "== the whole suite three times at once" >&2
for round in 1 2 3; do
  run_suite "parallel-$round" &
  runs+=($!)
done
for pid in "${runs[@]}"; do wait "$pid" 2>/dev/null || failed=1; done
runs=()
parallel_seconds=$((SECONDS - start))

echo "== the end-to-end tests three times, one test at a time" >&2
sequential=()
for round in 1 2 3; do
  # In the background and waited for, as a group of its own that an interrupt stops.
  run_binary "$e2e" "$logs/sequential-$round.log" >"$logs/sequential-$round.figures" &
  runs=($!)
  wait "${runs[0]}" 2>/dev/null || failed=1
  runs=()
  sequential+=("sequential-$round: $(cat "$logs/sequential-$round.figures")")
done

load=$(cut -d ' ' -f 1-3 /proc/loadavg 2>/dev/null || echo "?")
stop_all

echo
echo "Figures ($cores spinners on $cores cores${LOAD_CPUS:+ ($LOAD_CPUS)}, load average at the end $load):"
for round in 1 2 3; do cat "$logs/parallel-$round.figures"; done
echo "  (three at once: ${parallel_seconds}s in all)"
printf '%s\n' "${sequential[@]}"
echo "Logs: $logs"
if [ "$failed" -ne 0 ]; then
  echo "== some runs FAILED" >&2
  exit 1
fi
echo "== all runs passed" >&2
