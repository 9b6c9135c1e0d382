#!/usr/bin/env bash
# Builds the fuzzers with clang into build/fuzz and runs each of them, side by side, for
# the given number of seconds (60 unless told): fuzz.sh [SECONDS]. Each fuzzer keeps its
# corpus in build/fuzz/corpus/NAME and leaves what it finds in build/fuzz/findings.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir="$top/build/fuzz"

bash "$top/scripts/setup.sh" test

# A clang of version 15 or later: older ones lack what std::source_location needs.
clang_major() { "$1" -dumpversion 2>/dev/null | cut -d. -f1; }
cxx=
for candidate in clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15; do
  if command -v "$candidate" >/dev/null && [ "$(clang_major "$candidate")" -ge 15 ]; then
    cxx=$candidate
    break
  fi
done
if [ -z "$cxx" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: clang-16 libclang-rt-16-dev" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      clang-16 libclang-rt-16-dev >&2
    cxx=clang++-16
  else
    echo "A clang of version 15 or later is missing. Install it with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends clang-16 libclang-rt-16-dev" >&2
    exit 1
  fi
fi
cc=${cxx/clang++/clang}

CC=$cc CXX=$cxx bash "$top/scripts/build.sh" fuzz >&2

# The longest input each fuzzer is given; the file reader needs room for long lines, and
# the search and the listing for directories of many blocks; the text operations make
# their long texts themselves and need only room for the steps.
max_len_of() {
  case "$1" in
    line_reader_fuzz | search_listing_fuzz) echo 16384 ;;
    key_decoder_fuzz) echo 4096 ;;
    text_operations_fuzz) echo 2048 ;;
    *) echo 4096 ;;
  esac
}

mkdir -p "$dir/findings"
pids=()
names=()
for fuzzer in "$dir"/tests/fuzz/*_fuzz; do
  name=$(basename "$fuzzer")
  mkdir -p "$dir/corpus/$name"
  "$fuzzer" "$dir/corpus/$name" -max_total_time="$seconds" -timeout=10 \
    -max_len="$(max_len_of "$name")" -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$name-" >"$dir/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "== ${names[$i]}: nothing found ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
      "$dir/${names[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "== ${names[$i]}: FOUND a failure, see $dir/${names[$i]}.log and $dir/findings"
    status=1
  fi
done
exit $status
