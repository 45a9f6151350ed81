#!/usr/bin/env bash
# run-at-density.sh PPI PROGRAM TESTS: runs the program's window tests at the
# given system density, in a throwaway prefix of their own (Wine reads the
# density only when its server starts, so the run's shared prefix cannot change it).
set -eu
ppi=$1 program=$2 tests=$3
export WINEPREFIX
WINEPREFIX=$(mktemp -d)/prefix
. "$(dirname "$0")/../../scripts/wine-env.sh"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
"$SWEEPNOVA_WINE" wineboot -i >/dev/null 2>&1 </dev/null
"$SWEEPNOVA_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ppi" /f >/dev/null 2>&1
"$SWEEPNOVA_WINE" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$ppi" /f >/dev/null 2>&1 </dev/null
wineserver -k 2>/dev/null || true
wineserver -w
mkdir -p "$WINEPREFIX/drive_c/SweepnovaApp"
cp "$program" "$WINEPREFIX/drive_c/SweepnovaApp/Sweepnova.exe"
SWEEPNOVA_EXE='C:\SweepnovaApp\Sweepnova.exe' SWEEPNOVA_DENSITY=$ppi \
  "$SWEEPNOVA_WINE" "$tests" --gtest_brief=1 --gtest_filter='*Density*' </dev/null
