#!/usr/bin/env bash
# Builds the Debian package of voradial in build/package, with Debian's compiler and
# linker flags (dpkg-buildflags, hardening on), checks that its contents run, and runs
# lintian on it. Fails when lintian reports an error; its warnings are printed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/setup.sh" package
cd "$top"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
rm -rf build/package
bash scripts/build.sh package >&2
cpack --preset package >&2
deb=$(ls build/package/voradial_*.deb)

echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Section
dpkg-deb --contents "$deb" | awk '{ print $1, $2, $6 }'

# The package's contents, unpacked, run: the program tells the package's version, and
# searches the sample directory they hold.
unpacked=build/package/unpacked
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
program="$top/$unpacked/usr/bin/voradial"
shown=$("$program" --version | head -n 1)
if [ "$shown" != "voradial $(dpkg-deb --field "$deb" Version)" ]; then
  echo "the packaged program says '$shown'" >&2
  exit 1
fi
status=0
answer=$("$program" -C "$unpacked/usr/share/doc/voradial/examples" --search 201 216) || status=$?
if [ $status -ne 0 ] || [ "$(head -n 1 <<<"$answer")" != "Exchange Found" ]; then
  echo "the packaged program's search ended with status $status: $answer" >&2
  exit 1
fi
echo "== the packaged program runs: $shown"

echo "== lintian"
lintian --info --display-info --fail-on error "$deb"
echo "== lintian found no errors"
