#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a bounded time from its committed seed
# corpus (fuzz/corpus/<target without "fuzz_">) and prints how many inputs it ran and how
# many a second. The script parser targets get the SQL dictionary and inputs up to 4 KB.
# A crash or a sanitizer report fails the run. fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
seconds="$2"
status=0
# While fuzzing, AddressSanitizer records two frames of the stack of each allocation and
# free instead of thirty: those stacks only name the allocating and freeing code in a
# report, what is detected stays the same, and recording them whole took about a tenth of
# the load target's time. A failing input is run once more with whole stacks.
fuzz_asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_context_size=2"
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"
  # The scheduler keeps at most its 100 rarest features: by default every feature seen
  # fewer than 256 times counts as rare, and a seed corpus of a few hundred inputs then
  # leaves thousands of them, searched on every run.
  options=(-entropic_feature_frequency_threshold=1)
  case "$name" in
    fuzz_load | fuzz_tokenizer) options+=(-dict="$root/fuzz/sql.dict" -max_len=4096) ;;
  esac
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  work="$(mktemp -d)"  # new inputs go here, the committed corpus stays as it is
  log="$work/log"
  if ASAN_OPTIONS="$fuzz_asan" "$exe" -max_total_time="$seconds" -print_final_stats=1 \
      -rss_limit_mb=2048 ${options[@]+"${options[@]}"} -artifact_prefix="$work/" \
      "$work" ${seeds:+$( [ -d "$seeds" ] && echo "$seeds")} >"$log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz $name: $runs inputs in ${seconds}s ($rate inputs/s), no crash"
  else
    echo "fuzz $name: FAILED"
    tail -n 60 "$log"
    for input in "$work"/crash-* "$work"/leak-*; do
      [ -f "$input" ] || continue
      echo "fuzz $name: $(basename "$input") again, with whole stacks:"
      "$exe" -rss_limit_mb=2048 "$input" 2>&1 | tail -n 100 || true
    done
    status=1
  fi
  rm -rf "$work"
done
exit $status
