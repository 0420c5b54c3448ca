#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints their tables: run.sh BUILD_DIR
# A benchmark that misses its target exits non-zero; the others still run, and the script
# exits non-zero at the end.
set -uo pipefail
build="${1:-build}"
status=0
for exe in "$build"/bench/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" || { echo "(exit code $?)"; status=1; }
  echo
done
exit $status
