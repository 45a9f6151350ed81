#!/usr/bin/env bash
# create PREFIX | destroy PREFIX: the throwaway Wine prefix of one test run.
set -eu
action=$1
export WINEPREFIX=$2
. "$(dirname "$0")/wine-env.sh"
case "$action" in
  create)
    [ -d "$WINEPREFIX" ] && { wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
    "$SWEEPNOVA_WINE" wineboot -i >/dev/null 2>&1
    # A crashing test would otherwise wait on the debugger's crash dialog until
    # CTest's timeout, its backtrace shown in that dialog only; without it the
    # backtrace goes to the test's output and the test ends at once.
    "$SWEEPNOVA_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # A scan of drive roots must not walk the whole Linux file system.
    rm -f "$WINEPREFIX/dosdevices/z:"
    bash "$(dirname "$0")/wine-sandbox.sh" "$WINEPREFIX"
    # wineboot's server cannot be made persistent (a second "wineserver -p"
    # refuses to start beside it) and its drive manager still lists z:, so let
    # it end, then keep one server for the whole run: each test starts fast.
    wineserver -w
    setsid wineserver -p >/dev/null 2>&1 </dev/null
    # Start the prefix's services here, on /dev/null: started by a test they
    # would keep its output pipes open, and CTest would wait for them forever.
    "$SWEEPNOVA_WINE" wineboot >/dev/null 2>&1 </dev/null
    ;;
  destroy)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    ;;
  *) echo "usage: $0 create|destroy PREFIX" >&2; exit 2 ;;
esac
