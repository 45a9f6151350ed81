#!/usr/bin/env bash
# reboot-removal.sh PREFIX TEST_EXE PAYLOAD ARCH: a file of the removed program
# that a process held open goes when the prefix restarts ("wineboot -r"
# honours PendingFileRenameOperations). A prefix of its own: a restart runs
# every RunOnce entry and pending rename.
set -eu
prefix=$1
exe=$2
here=$(cd "$(dirname "$0")" && pwd)
scripts=$(cd "$here/../../scripts" && pwd)
bash "$scripts/wine-prefix.sh" create "$prefix"
trap 'bash "$scripts/wine-prefix.sh" destroy "$prefix"' EXIT
export WINEPREFIX=$prefix
bash "$here/build-installers.sh" "$3" "$4"
. "$scripts/wine-env.sh"
held="$prefix/drive_c/Program Files/Quillmark Software/Quillmark Notes/readme.txt"
"$SWEEPNOVA_WINE" "$exe" --gtest_brief=1 --gtest_also_run_disabled_tests \
  --gtest_filter='RemovalRunE2E.DISABLED_AFileHeldOpenIsLeftToTheRestart'
[ -e "$held" ] || { echo "deleted before the restart" >&2; exit 1; }
"$SWEEPNOVA_WINE" wineboot -r >/dev/null 2>&1 </dev/null
if [ -e "$held" ]; then echo "still there after the restart" >&2; exit 1; fi
if [ -e "$(dirname "$held")" ]; then echo "its folder still there after the restart" >&2; exit 1; fi
echo "gone after the restart"
