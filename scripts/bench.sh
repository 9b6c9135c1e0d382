#!/usr/bin/env bash
# Builds the benchmarks and runs them all, printing their figures. Each program measured
# on a terminal prints its figure, its yardstick's figure measured in the same run (the
# two taking turns, medians), the ratio and the target: the idle waits (waits_bench),
# the start-up (startup_bench), the key echo (keyboard_bench), the listing
# (listing_bench), the search (search_bench), the reading (directory_read_bench), the
# index of every answer (directory_index_bench), the check and comparison of directory
# files (check_bench), and --numbers over call logs and --city over a large directory
# (numbers_bench; VORADIAL_BENCH_QUICK=1 runs it small, once).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" test
bash "$top/scripts/build.sh" bench >&2
for bench in "$top"/build/bench/tests/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
