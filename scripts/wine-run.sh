#!/usr/bin/env bash
# The CTest emulator: runs one Windows program in the run's prefix.
set -u
. "$(dirname "$0")/wine-env.sh"
exec "$SWEEPNOVA_WINE" "$@"
