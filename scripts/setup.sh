#!/usr/bin/env bash
# Makes sure that what a job needs is installed: setup.sh [program|test|package|engines],
# test unless told. Debian packages are installed through apt-get when run as root;
# otherwise the line to run is printed.
#   program  a compiler, CMake, libtinfo and Boost's headers: what building the program
#            alone needs
#   test     the program's needs and those of the tests and benchmarks (mawk is the
#            benchmarks' yardstick of a hash join; Chromium, its driver and Selenium
#            drive the service's page; wrk and nginx are the service's yardsticks)
#   package  the program's needs and those of the Debian package and its check
#   engines  what scripts/test-engines.sh runs the answers through: sqlite3, PostgreSQL,
#            Dask distributed with pandas, Node.js with npm, and the npm package
#            @duckdb/node-api, installed into build/engines/node (never into the tree)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

program=(g++ cmake pkg-config libncurses-dev libboost-dev)
case "${1:-test}" in
  program) packages=("${program[@]}") ;;
  test) packages=("${program[@]}" ninja-build libgtest-dev libbenchmark-dev libvterm-dev
                  nlohmann-json3-dev python3 groff-base man-db clang-format mawk
                  chromium chromium-driver python3-selenium wrk nginx) ;;
  package) packages=("${program[@]}" dpkg-dev lintian) ;;
  engines) packages=(python3 sqlite3 postgresql python3-distributed python3-pandas)
           # Node.js from elsewhere (with its own npm) is as good as Debian's.
           command -v node >/dev/null || packages+=(nodejs)
           command -v npm >/dev/null || packages+=(npm) ;;
  *) echo "usage: setup.sh [program|test|package|engines]" >&2; exit 2 ;;
esac

# The npm packages of a job, into build/ (the versions are npm's latest of each).
npm_packages() {
  [ "${1:-test}" = engines ] || return 0
  local dir="$top/build/engines/node"
  [ -d "$dir/node_modules/@duckdb/node-api" ] && return 0
  mkdir -p "$dir"
  echo "Installing into $dir: @duckdb/node-api" >&2
  npm install --prefix "$dir" --no-audit --no-fund --loglevel=error @duckdb/node-api >&2
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  npm_packages "${1:-test}"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q "${missing[@]}" >&2 || { apt-get update -q >&2 && apt-get install -y -q "${missing[@]}" >&2; }
  npm_packages "${1:-test}"
else
  echo "These packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
