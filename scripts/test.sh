#!/usr/bin/env bash
# Builds everything (native and Windows) and runs every test: the native suites,
# then the Windows suites and end-to-end tests under Wine in a throwaway prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# Windows tests that open windows need a display; give them a virtual one.
xvfb-run -a -s "-screen 0 1280x800x24" ctest --preset windows
