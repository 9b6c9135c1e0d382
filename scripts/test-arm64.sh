#!/usr/bin/env bash
# Cross-compiles the program and the unit tests for aarch64 (64-bit ARM) with Debian's
# cross compiler and the arm64 multiarch libraries, into build/arm64, and runs the unit
# tests under qemu-user. Installs what is missing when run as root (adding the arm64
# architecture to dpkg); otherwise prints the lines to run. Under CI (CI set), warnings
# are errors.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" program

packages=(g++-aarch64-linux-gnu qemu-user file libncurses-dev:arm64 libgtest-dev:arm64
          libvterm-dev:arm64 libstdc++6:arm64)
has_arm64=no
dpkg --print-foreign-architectures | grep -qx arm64 && has_arm64=yes
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ $has_arm64 = no ] || [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    if [ $has_arm64 = no ]; then
      dpkg --add-architecture arm64
      apt-get update -q >&2
    fi
    apt-get install -y -q --no-install-recommends "${missing[@]}" >&2 ||
      { apt-get update -q >&2 && apt-get install -y -q --no-install-recommends "${missing[@]}" >&2; }
  else
    echo "The cross compiler, qemu-user or arm64 libraries are missing. Install them with:" >&2
    [ $has_arm64 = no ] && echo "  sudo dpkg --add-architecture arm64 && sudo apt-get update" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

werror=OFF
[ -n "${CI:-}" ] && werror=ON
bash "$top/scripts/build.sh" arm64 -DVORADIAL_WERROR=$werror >&2
file -b "$top/build/arm64/voradial" | cut -d, -f1-2
echo "== unit tests under qemu-aarch64"
cd "$top/build/arm64/tests"
exec qemu-aarch64 ./unit_tests --gtest_brief=1
