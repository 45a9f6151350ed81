#!/usr/bin/env bash
# Builds Sweepnova.exe and runs it under Wine: on the current display, or on a
# virtual one (with a screenshot in build/screenshot.png) when there is none.
# Runs the product's 32-bit build where the machine can run 32-bit programs,
# else its 64-bit build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
arch=$(bash scripts/wine-arch.sh)
if [ "$arch" = i686 ]; then preset=windows; else preset=windows64; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target Sweepnova
exe=build/$preset/src/app/Sweepnova.exe
echo "run: the $arch build of Sweepnova.exe"

export WINEPREFIX=${WINEPREFIX:-$HOME/.sweepnova-wine}
export SWEEPNOVA_WINE_ARCH=$arch
. scripts/wine-env.sh
[ -d "$WINEPREFIX" ] || "$SWEEPNOVA_WINE" wineboot -i >/dev/null 2>&1

if [ -n "${DISPLAY:-}" ]; then
  "$SWEEPNOVA_WINE" "$exe"
else
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$SWEEPNOVA_WINE" "$1" & pid=$!
    sleep 8
    import -window root build/screenshot.png || true
    # The window stays until closed: ask it to close, as its close button would.
    "$SWEEPNOVA_WINE" taskkill /im Sweepnova.exe >/dev/null 2>&1 || true
    for _ in $(seq 20); do kill -0 $pid 2>/dev/null || break; sleep 0.5; done
    kill $pid 2>/dev/null || true
    wait $pid || true' _ "$exe"
  echo "screenshot: build/screenshot.png"
fi
