#!/usr/bin/env bash
# Checks that every C++ file of the tree (*.cpp and *.hpp that git tracks or would add)
# is laid out as .clang-format says. Prints each file that is not and the command that
# formats them, and fails (status 1). Where clang-format is not installed the check is
# skipped with a note (status 0): setup.sh test installs it. CLANG_FORMAT names another
# clang-format program.
#
#   check-format.sh                the whole tree
#   check-format.sh FILE...        only these files
#   check-format.sh --fix [FILE...]  formats those that are not, in place
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
clang_format=${CLANG_FORMAT:-clang-format}
fix=no
if [ "${1:-}" = --fix ]; then
  fix=yes
  shift
fi

if ! command -v "$clang_format" >/dev/null; then
  echo "== format check skipped: $clang_format is not installed" \
    "(apt-get install clang-format)" >&2
  exit 0
fi
# A .clang-format that clang-format cannot read fails here, not as every file unformatted.
"$clang_format" --dump-config >/dev/null

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp' |
      while read -r file; do [ -f "$file" ] && echo "$file"; done)
  else
    mapfile -t files < <(find src tests tools -name '*.cpp' -o -name '*.hpp' | sort)
  fi
fi

# The files that clang-format would change, a few at a time on each core.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -r -n 8 -P "$(nproc 2>/dev/null || echo 2)" sh -c \
    'for file; do "$0" --dry-run --Werror "$file" >/dev/null 2>&1 || echo "$file"; done' \
    "$clang_format" | sort)

version=$("$clang_format" --version | grep -o 'version [0-9.]*' || true)
if [ ${#unformatted[@]} -gt 0 ] && [ $fix = yes ]; then
  "$clang_format" -i "${unformatted[@]}"
  echo "== formatted ${#unformatted[@]} files:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 0
fi
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "== ${#unformatted[@]} of ${#files[@]} C++ files are not formatted" \
    "(clang-format ${version#version }):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "Format them with:" >&2
  if [ ${#unformatted[@]} -le 8 ]; then
    echo "  $clang_format -i ${unformatted[*]}" >&2
  else
    echo "  bash scripts/check-format.sh --fix" >&2
  fi
  exit 1
fi
echo "== all ${#files[@]} C++ files are formatted (clang-format ${version#version })" >&2
