#!/usr/bin/env bash
# Makes sure that what a job needs is installed: setup.sh [program|test|package], test
# unless told. Debian packages are installed through apt-get when run as root; otherwise
# the line to run is printed.
#   program  a compiler, CMake, libtinfo and Boost's headers: what building the program
#            alone needs
#   test     the program's needs and those of the tests and benchmarks (Chromium, its
#            driver and Selenium for the service's page; wrk and nginx as yardsticks)
#   package  the program's needs and those of the Debian package and its check
set -euo pipefail

program=(g++ cmake pkg-config libncurses-dev libboost-dev)
case "${1:-test}" in
  program) packages=("${program[@]}") ;;
  test) packages=("${program[@]}" ninja-build libgtest-dev libbenchmark-dev libvterm-dev
                  nlohmann-json3-dev python3 groff-base man-db clang-format
                  chromium chromium-driver python3-selenium wrk nginx) ;;
  package) packages=("${program[@]}" dpkg-dev lintian) ;;
  *) echo "usage: setup.sh [program|test|package]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q "${missing[@]}" >&2 || { apt-get update -q >&2 && apt-get install -y -q "${missing[@]}" >&2; }
else
  echo "These packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
