#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints their tables: run.sh BUILD_DIR
set -euo pipefail
build="${1:-build}"
for exe in "$build"/bench/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe"
  echo
done
