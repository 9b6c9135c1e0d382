#!/usr/bin/env bash
# The pictures of the screens in docs/screens, made from the real program: builds the
# program and the terminal harness (build/test), then runs each screen on a
# pseudo-terminal over the sample directory and writes it as SVG.
#
#   screenshots.sh          writes the pictures into docs/screens
#   screenshots.sh --check  writes them into a scratch folder and compares them with
#                           docs/screens: fails (status 1) when one differs or is
#                           missing, printing the command that makes them again
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
check=no
case "${1:-}" in
  --check) check=yes ;;
  "") ;;
  *) echo "usage: screenshots.sh [--check]" >&2; exit 2 ;;
esac
bash "$top/scripts/setup.sh" test
bash "$top/scripts/build.sh" test --target screen_pictures >&2
pictures="$top/build/test/tests/screen_pictures"
sample="$top/examples/voradial.dat"
if [ $check = no ]; then
  exec "$pictures" "$top/docs/screens" "$sample"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/voradial-screens-XXXXXX")
"$pictures" "$scratch" "$sample" >/dev/null
differ=()
for made in "$scratch"/*.svg; do
  kept="$top/docs/screens/$(basename "$made")"
  cmp -s "$made" "$kept" || differ+=("docs/screens/$(basename "$made")")
done
for kept in "$top"/docs/screens/*.svg; do
  name=$(basename "$kept")
  [ -f "$scratch/$name" ] || differ+=("docs/screens/$name (no such screen: remove it)")
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "== these pictures differ from the program's screens (made in $scratch):" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "Make them again with:" >&2
  echo "  bash scripts/screenshots.sh" >&2
  exit 1
fi
rm -rf "$scratch"
count=$(ls "$top"/docs/screens/*.svg | wc -l)
echo "== the $count pictures in docs/screens show the program's screens" >&2
