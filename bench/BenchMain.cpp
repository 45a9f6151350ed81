// Starts the foundation the way the program does, then runs the benchmarks.
#include <benchmark/benchmark.h>

#include "foundation/runtime/Startup.h"
#include "platform/fake/FakeMachine.h"

int main(int argc, char** argv) {
  // Benchmarks that build no machine of their own run against an empty one.
  static platform::FakeMachine empty;
  platform::SetCurrent(&empty);
  InitFoundation();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
