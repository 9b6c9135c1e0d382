#!/usr/bin/env bash
# Makes the pictures of the screens in docs/ from the real program: builds the program
# and the terminal harness, then runs each screen on a pseudo-terminal over the sample
# directory and writes it as SVG.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" test
bash "$top/scripts/build.sh" test --target screen_pictures >&2
"$top/build/test/tests/screen_pictures" "$top/docs/screens" "$top/examples/voradial.dat"
