#!/usr/bin/env bash
# The CTest emulator: runs one Windows program in the run's prefix.
# The program writes to a file streamed to CTest, not to CTest's pipe: a Wine
# helper it starts (the desktop's explorer.exe, which lives as long as any
# program of the prefix has a window) inherits its output and would keep
# CTest waiting for the end of that pipe long after the test has ended.
set -u
. "$(dirname "$0")/wine-env.sh"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$SWEEPNOVA_WINE" "$@" >"$out" 2>&1 </dev/null &
program=$!
tail -s 0.1 -n +1 --pid="$program" -f "$out"
wait "$program"
