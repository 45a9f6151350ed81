// Starts the foundation the way the program does, then runs the benchmarks.
#include <benchmark/benchmark.h>

#include "foundation/runtime/Startup.h"

int main(int argc, char** argv) {
  InitFoundation();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
