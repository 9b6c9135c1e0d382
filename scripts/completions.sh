#!/usr/bin/env bash
# The completions of the options for bash, zsh and fish in completion/, made from the
# program's table of options (src/app/option_table.hpp) by tools/shell_completions.cpp:
# builds it (build/test) and writes them. The test Completions.AreThoseOfTheTableOfOptions
# fails while they are not what the table makes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" test
bash "$top/scripts/build.sh" test --target shell_completions >&2
"$top/build/test/tests/shell_completions" "$top/completion"
echo "== the completions in completion/ are made from the table of options" >&2
