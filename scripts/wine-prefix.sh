#!/usr/bin/env bash
# create PREFIX | destroy PREFIX: the throwaway Wine prefix of one test run.
set -eu
action=$1
export WINEPREFIX=$2
. "$(dirname "$0")/wine-env.sh"
case "$action" in
  create)
    [ -d "$WINEPREFIX" ] && { wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
    # wineboot returns once the prefix is ready; its services keep running.
    wineboot -i >/dev/null 2>&1
    # A scan of drive roots must not walk the whole Linux file system.
    rm -f "$WINEPREFIX/dosdevices/z:"
    # One server for the whole run, so each test process starts fast.
    setsid wineserver -p >/dev/null 2>&1 </dev/null || true
    ;;
  destroy)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    ;;
  *) echo "usage: $0 create|destroy PREFIX" >&2; exit 2 ;;
esac
