#!/usr/bin/env bash
# Builds the Debian package of voradial in build/package, with Debian's compiler and
# linker flags (dpkg-buildflags, hardening on), checks that its contents run, and runs
# lintian on it; then makes the package as a plain `cmake -S . -B DIR` configure and
# `cpack -G DEB` make it (in build/package-plain, the tests left out), which installs
# under /usr as well, and runs lintian on that one too. Fails when lintian reports an
# error or a warning on either; its notes are printed.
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
lintian --info --display-info --fail-on error,warning "$deb"
echo "== lintian found no errors and no warnings"

# The package of a plain configure: the default prefix (/usr/local) and build type,
# without Debian's flags.
plain=build/package-plain
rm -rf "$plain"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
(unset CXXFLAGS LDFLAGS; cmake -S . -B "$plain" -DBUILD_TESTING=OFF >/dev/null &&
  cmake --build "$plain" --parallel "$jobs" >&2 && cd "$plain" && cpack -G DEB >&2)
plain_deb=$(ls "$plain"/voradial_*.deb)
echo "== $plain_deb (a plain configure)"
unexpected=$(dpkg-deb --contents "$plain_deb" | awk '{ print $6 }' |
  grep -v -e '^\./$' -e '^\./usr/' || true)
if [ -n "$unexpected" ]; then
  echo "the package of a plain configure installs outside /usr: $unexpected" >&2
  exit 1
fi
manual=$(dpkg-deb --fsys-tarfile "$plain_deb" | tar -xO ./usr/share/man/man1/voradial.1.gz |
  gzip -dc)
if grep -q /usr/local <<<"$manual"; then
  echo "the manual page of the plain configure's package names /usr/local" >&2
  exit 1
fi
echo "== lintian (a plain configure)"
lintian --info --display-info --fail-on error,warning "$plain_deb"
echo "== lintian found no errors and no warnings"
