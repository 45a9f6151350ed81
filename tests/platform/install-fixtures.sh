#!/usr/bin/env bash
# Puts the contract's fixtures into the run's Wine prefix: the files by copy,
# the registry by "reg import".
set -eu
fixtures=$1
. "$(dirname "$0")/../../scripts/wine-env.sh"
rm -rf "$WINEPREFIX/drive_c/SweepnovaContract"
cp -r "$fixtures/files/SweepnovaContract" "$WINEPREFIX/drive_c/"
# Git keeps no read-only flag: a file without write permission is read-only to Wine.
chmod a-w "$WINEPREFIX/drive_c/SweepnovaContract/Writable/Kept.txt"
# Exports of version 5.00 are UTF-16 text; the fixture is kept as ASCII to stay diffable.
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$fixtures/contract.reg"; } > "$WINEPREFIX/drive_c/contract.reg"
"$SWEEPNOVA_WINE" reg import 'C:\contract.reg' /reg:64
rm -f "$WINEPREFIX/drive_c/contract.reg"
