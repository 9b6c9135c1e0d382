#!/usr/bin/env bash
# Builds the benchmarks and runs them all, printing their figures.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" test
bash "$top/scripts/build.sh" bench >&2
for bench in "$top"/build/bench/tests/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
