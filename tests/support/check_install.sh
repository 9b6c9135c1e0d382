#!/usr/bin/env bash
# Installs a build into an empty temporary prefix and checks what is there: the program,
# which runs a search on the installed sample directory; the manual page; the
# documentation. check_install.sh CMAKE BUILD_DIR SCRATCH_DIR VERSION
set -euo pipefail
cmake=$1
build=$2
scratch=$3
version=$4
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$scratch"
mkdir -p "$scratch"
prefix="$scratch/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log"

failures=0
expect_file() {
  if [ ! -f "$prefix/$1" ]; then
    echo "missing: $1"
    failures=$((failures + 1))
  fi
}
expect_file bin/voradial
expect_file share/man/man1/voradial.1.gz
expect_file share/doc/voradial/README.md
expect_file share/doc/voradial/copyright
expect_file share/doc/voradial/changelog.gz
expect_file share/doc/voradial/examples/voradial.dat
expect_file share/doc/voradial/examples/README.md
expect_file share/doc/voradial/examples/calls.log
expect_file share/doc/voradial/examples/faulty/voradial.dat
expect_file share/doc/voradial/examples/old/voradial.dat
expect_file share/bash-completion/completions/voradial
expect_file share/zsh/vendor-completions/_voradial
expect_file share/fish/vendor_completions.d/voradial.fish
[ -x "$prefix/bin/voradial" ] || { echo "not executable: bin/voradial"; failures=$((failures + 1)); }
cmp -s "$here/../../examples/voradial.dat" "$prefix/share/doc/voradial/examples/voradial.dat" ||
  { echo "the installed sample directory differs from examples/voradial.dat"; failures=$((failures + 1)); }
unexpected=$(cd "$prefix" && find . -type f | sort | grep -v -x -e ./bin/voradial \
  -e ./share/man/man1/voradial.1.gz -e ./share/bash-completion/completions/voradial \
  -e ./share/zsh/vendor-completions/_voradial -e ./share/fish/vendor_completions.d/voradial.fish \
  -e './share/doc/voradial/[a-zA-Z.]*' \
  -e './share/doc/voradial/examples/[a-zA-Z.]*' \
  -e './share/doc/voradial/examples/[a-z]*/voradial.dat' || true)
[ -z "$unexpected" ] || { echo "installed, but not expected: $unexpected"; failures=$((failures + 1)); }
# The completion offers the options, directories after -C and files after --numbers.
completed=$(cd "$prefix/share" && bash -c '
  source bash-completion/completions/voradial
  COMP_WORDS=(voradial --nu); COMP_CWORD=1; _voradial; echo "${COMPREPLY[*]}"
  COMP_WORDS=(voradial -C ba); COMP_CWORD=2; _voradial; echo "${COMPREPLY[*]}"
  COMP_WORDS=(voradial --numbers bash-completion/completions/vo); COMP_CWORD=2; _voradial
  echo "${COMPREPLY[*]}"' 2>&1)
expected_completions="--numbers
bash-completion
bash-completion/completions/voradial"
[ "$completed" = "$expected_completions" ] ||
  { echo "the completion offers: $completed"; failures=$((failures + 1)); }
[ $failures -eq 0 ] || exit 1

# The installed program: its version, and a search on the installed sample directory.
examples="$prefix/share/doc/voradial/examples"
shown=$("$prefix/bin/voradial" --version | head -n 1)
if [ "$shown" != "voradial $version" ]; then
  echo "--version of the installed program: '$shown', not 'voradial $version'"
  exit 1
fi
status=0
answer=$("$prefix/bin/voradial" -C "$examples" --search 201 216 2>&1) || status=$?
expected="Exchange Found
Exchange city: Jersey City, NJ
Area Code: 201 New Jersey
You may reach this exchange through Telvora!"
if [ $status -ne 0 ] || [ "$answer" != "$expected" ]; then
  echo "the installed program's search of 201 216 ended with status $status:"
  echo "$answer"
  exit 1
fi
# And the full-screen program, its keys on standard input: a search for 201-216, a key
# for the result screen, then choice 3. Without the sample it would end with the report
# of a missing file (status 255).
cd "$examples"
printf '1\r201\r216\rx3\r' | "$prefix/bin/voradial" >"$scratch/run.out" 2>&1 || status=$?
if [ $status -ne 0 ]; then
  echo "the installed program ended with status $status:"
  cat -v "$scratch/run.out"
  exit 1
fi

manual_status=0
bash "$here/check_manual.sh" "$prefix/share/man/man1/voradial.1.gz" || manual_status=$?
[ $manual_status -eq 0 ] || [ $manual_status -eq 77 ] || exit 1
echo "installed into $prefix and checked"
