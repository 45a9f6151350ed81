#!/usr/bin/env bash
# Builds everything and runs every test: the native suites, then the Windows
# suites and end-to-end tests under Wine in a throwaway prefix, in the Windows
# architecture this machine can run (scripts/wine-arch.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
arch=$(bash scripts/wine-arch.sh)

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

# The product is the 32-bit program, built on every machine.
cmake --preset windows >/dev/null
if [ "$arch" = i686 ]; then
  preset=windows
else
  cmake --build --preset windows -j "$jobs" --target Sweepnova
  preset=windows64
  cmake --preset windows64 >/dev/null
fi
cmake --build --preset "$preset" -j "$jobs"
echo "Windows tests: $arch build under $(SWEEPNOVA_WINE_ARCH=$arch bash -c '. scripts/wine-env.sh; echo "$SWEEPNOVA_WINE"')"
# Windows tests that open windows need a display; give them a virtual one.
SWEEPNOVA_WINE_ARCH=$arch xvfb-run -a -s "-screen 0 1280x800x24" ctest --preset "$preset"
echo "Windows tests ran as $arch"
