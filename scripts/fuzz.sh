#!/usr/bin/env bash
# Builds the fuzzers with clang into build/fuzz and runs each of them for the given number
# of seconds (60 unless told): fuzz.sh [SECONDS]. They run side by side, one per two
# cores at most (one on a machine of one to three cores), so that a run of all of them
# takes about SECONDS x fuzzers / (cores / 2). Each fuzzer keeps its corpus in
# build/fuzz/corpus/NAME (read also from tests/fuzz/corpus/NAME, the seeds kept in the
# tree, where there is one) and leaves what it finds in build/fuzz/findings. Fails when
# a fuzzer finds a failure.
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
# the search and the listing for directories of many blocks; the call-log line reader
# for lines past the longest a number can be; the text operations make their long texts
# themselves and need only room for the steps.
max_len_of() {
  case "$1" in
    line_reader_fuzz | search_listing_fuzz) echo 16384 ;;
    phone_number_fuzz) echo 2048 ;;
    key_decoder_fuzz) echo 4096 ;;
    text_operations_fuzz) echo 2048 ;;
    *) echo 4096 ;;
  esac
}

mkdir -p "$dir/findings"
slots=$(( $(nproc 2>/dev/null || echo 2) / 2 ))
[ "$slots" -ge 1 ] || slots=1

status=0
declare -A running=()  # the fuzzers still going, by process id

# Waits for one of the fuzzers going to end and says how it went.
finish_one() {
  local pid=
  local ended=0
  wait -n -p pid "${!running[@]}" || ended=$?
  local name=${running[$pid]}
  unset "running[$pid]"
  if [ $ended -eq 0 ]; then
    echo "== $name: nothing found ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
      "$dir/$name.log" | grep -o '[0-9]*$') runs)"
  else
    echo "== $name: FOUND a failure, see $dir/$name.log and $dir/findings"
    status=1
  fi
}

fuzzers=("$dir"/tests/fuzz/*_fuzz)
echo "== ${#fuzzers[@]} fuzzers for ${seconds} s each, $slots at a time" >&2
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  [ ${#running[@]} -lt "$slots" ] || finish_one
  mkdir -p "$dir/corpus/$name"
  seeds=()
  [ -d "$top/tests/fuzz/corpus/$name" ] && seeds=("$top/tests/fuzz/corpus/$name")
  "$fuzzer" "$dir/corpus/$name" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 \
    -max_len="$(max_len_of "$name")" -print_final_stats=1 \
    -artifact_prefix="$dir/findings/$name-" >"$dir/$name.log" 2>&1 &
  running[$!]=$name
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done
exit $status
