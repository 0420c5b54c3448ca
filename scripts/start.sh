#!/usr/bin/env bash
# Builds everything and starts the program on its default database (the demo alias).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/localsql" "$@"
