#!/usr/bin/env bash
# Builds Sweepnova.exe and runs it under Wine: on the current display, or on a
# virtual one (with a screenshot in build/screenshot.png) when there is none.
# Runs the product's 32-bit build where the machine can run 32-bit programs,
# else its 64-bit build.
# It runs on the demo prefix ($HOME/.sweepnova-demo-wine, made once by
# scripts/demo-prefix.sh with the end-to-end tests' real programs installed),
# or, when WINEPREFIX is set, on that prefix as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --demo
arch=$(bash scripts/wine-arch.sh)
if [ "$arch" = i686 ]; then preset=windows; else preset=windows64; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target Sweepnova e2e_payload
exe=build/$preset/src/app/Sweepnova.exe
echo "run: the $arch build of Sweepnova.exe"

export SWEEPNOVA_WINE_ARCH=$arch
if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX=$HOME/.sweepnova-demo-wine
  bash scripts/demo-prefix.sh "$WINEPREFIX" "$PWD/build/$preset/tests/e2e/e2e_payload.exe" "$arch"
fi
. scripts/wine-env.sh
[ -d "$WINEPREFIX" ] || "$SWEEPNOVA_WINE" wineboot -i >/dev/null 2>&1
# The demo prefix has no drive for the host's files: the program goes into it,
# and Wine starts in a folder it can see. The folder's name is neutral: one
# named after the program would count as data of the test programs, which
# carry its name.
mkdir -p "$WINEPREFIX/drive_c/Demo"
cp "$exe" "$WINEPREFIX/drive_c/Demo/Sweepnova.exe"
program='C:\Demo\Sweepnova.exe'
root=$PWD
cd "$WINEPREFIX/drive_c"

if [ -n "${DISPLAY:-}" ]; then
  "$SWEEPNOVA_WINE" "$program"
else
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$SWEEPNOVA_WINE" "$1" & pid=$!
    # Until the scan is over its wait animation moves; the list stands still.
    bash "$2/scripts/wait-until-still.sh" 5 120
    import -window root "$2/build/screenshot.png" || true
    # The window stays until closed: ask it to close, as its close button would.
    "$SWEEPNOVA_WINE" taskkill /im Sweepnova.exe >/dev/null 2>&1 || true
    for _ in $(seq 20); do kill -0 $pid 2>/dev/null || break; sleep 0.5; done
    kill $pid 2>/dev/null || true
    wait $pid || true' _ "$program" "$root"
  echo "screenshot: build/screenshot.png"
fi
