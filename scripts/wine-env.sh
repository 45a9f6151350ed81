# Sourced by the Wine harness: one quiet prefix for the run, no Mono or Gecko downloads.
: "${WINEPREFIX:=${SWEEPNOVA_WINEPREFIX:-$(pwd)/wineprefix}}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
case ":$PATH:" in *:/usr/lib/wine:*) ;; *) export PATH="$PATH:/usr/lib/wine" ;; esac
# CTest hands its own pipes down to the tests; Wine's long-lived services would
# inherit them and CTest would wait for them forever. Keep only stdin/out/err.
for _fd in $(ls /proc/$$/fd); do
  if [ "$_fd" -gt 2 ]; then eval "exec $_fd>&-" 2>/dev/null || true; fi
done
unset _fd
