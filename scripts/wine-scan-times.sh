#!/usr/bin/env bash
# wine-scan-times.sh PREFIX EXE [RUNS]: starts EXE (a build of Sweepnova.exe)
# on the Wine prefix PREFIX RUNS times (default 3), on a virtual display, and
# prints for each run when the list first showed every program: seconds from
# the launch, seconds from the program's process start, and the CPU seconds the
# program and the prefix's wineserver used until then. Then the scan's steps
# that took 50 ms or more, from the debugger output of the last run. Wine's
# server and services start beforehand: their start is in none of the figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=$(cd "$1" && pwd)
exe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
runs=${3:-3}
. "$root/scripts/wine-env.sh"
# The debugger output, with Wine's time stamps; the DLL loads mark the process start.
export WINEDEBUG=+timestamp,warn+seh,+loaddll
# A folder the prefix's scan counts as nobody's (see scripts/run.sh).
mkdir -p "$WINEPREFIX/drive_c/Demo"
cp "$exe" "$WINEPREFIX/drive_c/Demo/Sweepnova.exe"
# The server stays between the runs, and ends 10 s after the last.
setsid wineserver -p10 >/dev/null 2>&1 </dev/null || true
"$SWEEPNOVA_WINE" wineboot >/dev/null 2>&1 </dev/null
# The prefix's server works in a folder named after the prefix's device and inode.
server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
server_pid=""
for p in /proc/[0-9]*; do
  case "$(cat "$p/comm" 2>/dev/null)" in wineserver*) ;; *) continue ;; esac
  [ "$(basename "$(readlink "$p/cwd" 2>/dev/null)")" = "$server_dir" ] && server_pid=${p#/proc/}
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$WINEPREFIX/drive_c"
for run in $(seq "$runs"); do
  export SERVER_PID=$server_pid
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    cpu_of() { awk -v hz="$(getconf CLK_TCK)" "{sub(/^.*\\) /, \"\"); printf \"%.2f\", (\$12+\$13)/hz}" "/proc/$1/stat" 2>/dev/null || echo "?"; }
    server0=$( [ -n "$SERVER_PID" ] && cpu_of "$SERVER_PID" || echo "?")
    launch=$(date +%s.%N)
    "$SWEEPNOVA_WINE" "C:\\Demo\\Sweepnova.exe" 2>"$1/err" & pid=$!
    shown=""
    for _ in $(seq 1200); do
      if grep -q "scan: list shown" "$1/err"; then shown=$(date +%s.%N); break; fi
      kill -0 $pid 2>/dev/null || break
      sleep 0.05
    done
    cpu=$(cpu_of $pid)
    server1=$( [ -n "$SERVER_PID" ] && cpu_of "$SERVER_PID" || echo "?")
    "$SWEEPNOVA_WINE" taskkill /im Sweepnova.exe >/dev/null 2>&1 || true
    for _ in $(seq 40); do kill -0 $pid 2>/dev/null || break; sleep 0.25; done
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    [ -n "$shown" ] || { echo "no list within the wait"; exit 0; }
    # Wine stamps its lines in seconds of its own clock.
    first=$(grep -m1 -o "^[0-9]*\.[0-9]*:[0-9a-f]*:trace:loaddll" "$1/err" | cut -d: -f1)
    last=$(grep -m1 "scan: list shown" "$1/err" | cut -d: -f1)
    awk -v l="$launch" -v s="$shown" -v f="$first" -v t="$last" -v c="$cpu" -v a="$server0" -v b="$server1" \
      "BEGIN { printf \"launch to list %.2f s, process start to list %.2f s, program CPU %s s, wineserver CPU %s s\n\", s-l, t-f, c, (a==\"?\"||b==\"?\") ? \"?\" : sprintf(\"%.2f\", b-a) }"
    grep -m1 -o "scan: list shown[^\\]*" "$1/err"' _ "$work"
done
echo "scan steps of 50 ms or more (last run):"
grep 'OutputDebugStringA "scan: ' "$work/err" | sed 's/.*OutputDebugStringA "scan: //; s/\\n"$//' | awk '$(NF-1) >= 50' | head -40
