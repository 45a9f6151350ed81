#!/usr/bin/env bash
# Builds everything and runs every test: the native suites under the address
# and undefined-behaviour sanitizers, the benchmarks once, then the Windows
# suites and end-to-end tests under Wine in a throwaway prefix, in the Windows
# architecture this machine can run (scripts/wine-arch.sh). Ends with CPU and
# wall seconds per phase.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
arch=$(bash scripts/wine-arch.sh)
. scripts/phase-times.sh

# The native unit tests run once, under the sanitizers; the optimised native
# build is there for the benchmarks (the Windows run tests the optimised code).
phase "native build" cmake --build --preset native -j "$jobs" --target sweepnova_bench sweepnova_golden_answers sweepnova_scan_results \
  engine_discovery_scale_tests
phase "native tests" ctest --preset native -j "$jobs" -L "bench|golden"
phase "sanitizer build" cmake --build --preset native-asan -j "$jobs"
phase "sanitizer tests" ctest --preset native-asan -j "$jobs"

# The product is the 32-bit program, built on every machine. Its preset
# compiles each library as one batch: the cheapest build, and the one that
# shows two sources that would clash in a batch of some other build.
if [ "$arch" = i686 ]; then
  preset=windows
else
  # Where the Windows tests run as the 64-bit build, this one builds only the
  # program and every library (also those the program does not link yet).
  phase "windows build" cmake --build --preset windows -j "$jobs" --target Sweepnova sweepnova_libraries
  preset=windows64
fi
phase "windows build" cmake --build --preset "$preset" -j "$jobs"
echo "Windows tests: $arch build under $(SWEEPNOVA_WINE_ARCH=$arch bash -c '. scripts/wine-env.sh; echo "$SWEEPNOVA_WINE"')"
# Windows tests that open windows need a display; give them a virtual one.
# They run side by side; those that share the display or the prefix's state take turns.
phase "windows tests" env SWEEPNOVA_WINE_ARCH=$arch xvfb-run -a -s "-screen 0 1280x800x24" ctest --preset "$preset" -j "$jobs"
echo "Windows tests ran as $arch"
phase_report
