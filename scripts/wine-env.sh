# Sourced by the Wine harness: one quiet prefix for the run, no Mono or Gecko downloads.
: "${WINEPREFIX:=${SWEEPNOVA_WINEPREFIX:-$(pwd)/wineprefix}}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
case ":$PATH:" in *:/usr/lib/wine:*) ;; *) export PATH="$PATH:/usr/lib/wine" ;; esac
# The loader: Debian's 32-bit one starts 32- and 64-bit programs alike, but some
# kernels cannot execute it at all; there only the 64-bit loader runs.
if [ -z "${SWEEPNOVA_WINE:-}" ]; then
  if [ "${SWEEPNOVA_WINE_ARCH:-}" != x86_64 ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    SWEEPNOVA_WINE=/usr/lib/wine/wine
  else
    SWEEPNOVA_WINE=/usr/lib/wine/wine64
    export WINELOADER=$SWEEPNOVA_WINE
  fi
  export SWEEPNOVA_WINE
fi
# CTest hands its own pipes down to the tests; Wine's long-lived services would
# inherit them and CTest would wait for them forever. Keep only stdin/out/err.
for _fd in $(ls /proc/$$/fd); do
  if [ "$_fd" -gt 2 ]; then eval "exec $_fd>&-" 2>/dev/null || true; fi
done
unset _fd
