#!/usr/bin/env bash
# Checks a manual page: groff reads it with every warning on and man shows it, both
# without a word on standard error. check_manual.sh PAGE (roff, or gzip-compressed).
# Exits with 77 (skipped) where groff or man is not installed.
set -euo pipefail
page=$1
for tool in groff man; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: not checked"; exit 77; }
done
case "$page" in
  *.gz) source_of() { gzip -dc "$page"; } ;;
  *) source_of() { cat "$page"; } ;;
esac

status=0
warnings=$(source_of | groff -man -ww -z 2>&1) || status=1
if [ -n "$warnings" ] || [ $status -ne 0 ]; then
  echo "groff -man -ww -z $page:"
  echo "$warnings"
  exit 1
fi
shown=$(MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$page" 2>&1 >/dev/null) || status=1
if [ -n "$shown" ] || [ $status -ne 0 ]; then
  echo "man -l $page:"
  echo "$shown"
  exit 1
fi
echo "$page: no warnings"
