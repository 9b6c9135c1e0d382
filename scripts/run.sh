#!/usr/bin/env bash
# Builds voradial and runs it on the sample directory in examples/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh"
bash "$top/scripts/build.sh" "$top/build/release" -DCMAKE_BUILD_TYPE=Release -DVORADIAL_TESTS=OFF >&2
cd "$top/examples"
exec "$top/build/release/voradial"
