#!/usr/bin/env bash
# Prints the Windows architecture whose tests this machine can run: i686 (the
# product's own build) where 32-bit programs execute, else x86_64.
# SWEEPNOVA_WINE_ARCH=i686|x86_64 forces one. Fails with one line when none runs.
set -u
runs() { "$1" --version >/dev/null 2>&1; }
case "${SWEEPNOVA_WINE_ARCH:-}" in
  i686)
    runs /usr/lib/wine/wine && { echo i686; exit 0; }
    echo "sweepnova: SWEEPNOVA_WINE_ARCH=i686, but this machine cannot run Wine's 32-bit loader (/usr/lib/wine/wine)" >&2
    exit 1 ;;
  x86_64)
    runs /usr/lib/wine/wine64 && { echo x86_64; exit 0; }
    echo "sweepnova: SWEEPNOVA_WINE_ARCH=x86_64, but this machine cannot run Wine's 64-bit loader (/usr/lib/wine/wine64)" >&2
    exit 1 ;;
  "") ;;
  *) echo "sweepnova: SWEEPNOVA_WINE_ARCH must be i686 or x86_64, not '$SWEEPNOVA_WINE_ARCH'" >&2; exit 1 ;;
esac
if runs /usr/lib/wine/wine; then echo i686
elif runs /usr/lib/wine/wine64; then echo x86_64
else
  echo "sweepnova: no Wine loader runs on this machine (neither /usr/lib/wine/wine nor /usr/lib/wine/wine64 starts), so no Windows test can run" >&2
  exit 1
fi
