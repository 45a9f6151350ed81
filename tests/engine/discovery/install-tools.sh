#!/usr/bin/env bash
# Puts the inventory jobs' stand-in tools at the system tools' places in the
# run's prefix (both system folders when the prefix has two), each with the
# recorded output it writes, and the recorded outputs where the tests read them.
set -eu
prefix=$1 fixtures=$2 wmic=$3 powershell=$4
for system in "$prefix/drive_c/windows/system32" "$prefix/drive_c/windows/syswow64"; do
  [ -d "$system" ] || continue
  mkdir -p "$system/wbem" "$system/WindowsPowerShell/v1.0"
  cp "$wmic" "$system/wbem/WMIC.exe"
  cp "$fixtures/wmic-product.txt" "$system/wbem/"
  cp "$powershell" "$system/WindowsPowerShell/v1.0/powershell.exe"
  cp "$fixtures/appx-list.txt" "$system/WindowsPowerShell/v1.0/"
done
mkdir -p "$prefix/drive_c/SweepnovaScan"
cp "$fixtures"/*.txt "$prefix/drive_c/SweepnovaScan/"
# The Store's registry traces of the recorded packages. Exports of version 5.00
# are UTF-16 text; the fixture is kept as ASCII to stay diffable.
WINEPREFIX=$prefix
. "$(dirname "$0")/../../../scripts/wine-env.sh"
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$fixtures/store.reg"; } > "$prefix/drive_c/store.reg"
"$SWEEPNOVA_WINE" reg import 'C:\store.reg' /reg:64
rm -f "$prefix/drive_c/store.reg"
