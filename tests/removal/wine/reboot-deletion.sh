#!/usr/bin/env bash
# reboot-deletion.sh PREFIX TEST_EXE: a leftover the removal registered goes
# when the prefix restarts ("wineboot -r" honours PendingFileRenameOperations).
# A prefix of its own: a restart runs every RunOnce entry and pending rename.
set -eu
prefix=$1
exe=$2
scripts=$(cd "$(dirname "$0")/../../../scripts" && pwd)
bash "$scripts/wine-prefix.sh" create "$prefix"
trap 'bash "$scripts/wine-prefix.sh" destroy "$prefix"' EXIT
export WINEPREFIX=$prefix
. "$scripts/wine-env.sh"
held="$prefix/drive_c/SweepnovaReboot/held.dll"
mkdir -p "$(dirname "$held")"
echo data >"$held"
"$SWEEPNOVA_WINE" "$exe" --gtest_brief=1 --gtest_also_run_disabled_tests \
  --gtest_filter='BootCleanupWine.DISABLED_AHeldLeftoverIsLeftToTheRestart'
[ -e "$held" ] || { echo "deleted before the restart" >&2; exit 1; }
"$SWEEPNOVA_WINE" wineboot -r >/dev/null 2>&1 </dev/null
if [ -e "$held" ]; then echo "still there after the restart" >&2; exit 1; fi
echo "gone after the restart"
