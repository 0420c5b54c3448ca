#!/usr/bin/env bash
# Builds the program (only what it needs) and starts it on its default database (the demo
# alias).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
BUILD_TARGET=localsql "$root/scripts/build.sh" "$root/build"
exec "$root/build/localsql" "$@"
