#!/usr/bin/env bash
# Builds voradial (the release build, without the tests) and runs it on the sample
# directory in examples/: run.sh [OPTIONS...].
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" program
bash "$top/scripts/build.sh" release >&2
cd "$top/examples"
exec "$top/build/release/voradial" "$@"
