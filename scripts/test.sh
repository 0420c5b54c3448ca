#!/usr/bin/env bash
# Builds and runs every test: the normal build and its tests, then a clang build with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer that runs each fuzz target
# for a bounded time from its seed corpus and then the whole test suite again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== Normal build"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
# The fault tables print how many cases they tried; ctest keeps their output in its log.
grep -ho 'robust [^:]*: [0-9]* cases' "$root/build/Testing/Temporary/LastTest.log" | sort -u || true
# The server tests print the time each server took.
grep -ho '^\[ servers \] [^:]*: [0-9.]* s$' "$root/build/Testing/Temporary/LastTest.log" | sort -u || true

echo "== Sanitizer build (clang, ASan + LSan + UBSan, with fuzz targets)"
CC=clang CXX=clang++ "$root/scripts/build.sh" "$root/build-sanitize" -DQVR_FUZZ=ON -DQVR_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QVR_SANITIZED=1
"$root/scripts/fuzz.sh" "$root/build-sanitize" "${FUZZ_SECONDS:-20}"
(cd "$root/build-sanitize" && ctest --output-on-failure -j "$jobs")
