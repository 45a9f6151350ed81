#!/usr/bin/env bash
# Builds Sweepnova.exe and runs it under Wine: on the current display, or on a
# virtual one (with a screenshot in build/screenshot.png) when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target Sweepnova
exe=build/windows/src/app/Sweepnova.exe

export WINEPREFIX=${WINEPREFIX:-$HOME/.sweepnova-wine}
. scripts/wine-env.sh
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1

if [ -n "${DISPLAY:-}" ]; then
  wine "$exe"
else
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    wine "$1" & pid=$!
    sleep 8
    import -window root build/screenshot.png || true
    wait $pid' _ "$exe"
  echo "screenshot: build/screenshot.png"
fi
