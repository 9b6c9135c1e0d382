#!/usr/bin/env bash
# Builds the benchmarks and runs them all, printing their figures. Each program measured
# on a terminal prints its figure, its yardstick's figure measured in the same run (the
# two taking turns, medians), the ratio and the target: the idle waits (waits_bench),
# the start-up (startup_bench), the key echo (keyboard_bench), the listing
# (listing_bench), the search (search_bench), the reading (directory_read_bench), the
# index of every answer (directory_index_bench), the check and comparison of directory
# files (check_bench), and --numbers over call logs and --city over a large directory
# (numbers_bench), --numbers in each form and --answers beside --check (tables_bench),
# the peak memory of --city (cities_bench) and whether a second thread pays for --diff
# (threads_bench); renderer_bench counts the bytes and time of the renderer's changes;
# tests/bench/service_bench.py measures --serve with wrk against nginx on the same
# cores, and its POST /v1/numbers against --numbers on a pipe.
#
#   bench.sh [OPTIONS...]  the optimised build (build/bench); OPTIONS go to every
#                          benchmark (tests/bench/bench_options.hpp)
#   bench.sh --quick       each benchmark once on small sizes, in the test build
#                          (build/test), to show that every one runs and prints its
#                          figures: the figures are not the ones to quote, and a target
#                          missed fails nothing
#
# Fails (status 1) when a benchmark fails or crashes, after running the others.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=bench
[ "${1:-}" = --quick ] && preset=test
bash "$top/scripts/setup.sh" test
bash "$top/scripts/build.sh" "$preset" >&2

failed=()
for bench in "$top/build/$preset"/tests/*_bench; do
  name=$(basename "$bench")
  echo "== $name $*"
  start=$SECONDS
  status=0
  "$bench" "$@" || status=$?
  if [ $status -ne 0 ]; then
    echo "== $name FAILED with status $status"
    failed+=("$name")
  elif [ "$preset" = test ]; then
    echo "== $name ran in $((SECONDS - start)) s"
  fi
done
echo "== service_bench.py"
start=$SECONDS
quick=()
[ "$preset" = test ] && quick=(--quick)
if python3 "$top/tests/bench/service_bench.py" "$top/build/$preset/voradial" "${quick[@]}"; then
  [ "$preset" = test ] && echo "== service_bench.py ran in $((SECONDS - start)) s"
else
  echo "== service_bench.py FAILED"
  failed+=(service_bench.py)
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "== benchmarks that failed: ${failed[*]}" >&2
  exit 1
fi
