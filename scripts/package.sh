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

# The package's contents, unpacked, run a search on the sample directory they hold.
unpacked=build/package/unpacked
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
status=0
(cd "$unpacked/usr/share/doc/voradial/examples" &&
  printf '1\r201\r216\rx3\r' | "$top/$unpacked/usr/bin/voradial" >/dev/null 2>&1) || status=$?
if [ $status -ne 0 ]; then
  echo "the packaged program ended with status $status" >&2
  exit 1
fi
echo "== the packaged program runs"

echo "== lintian"
lintian --info --display-info --fail-on error "$deb"
echo "== lintian found no errors"
