// The fake machine's .reg import at 2,000, 20,000 and 200,000 values, half of
// them in one key and half as long hex lists over continued lines: the time per
// value must stay flat as the file grows tenfold (items_per_second counts values).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/fake/FakeRegistry.h"
#include "platform/fake/RegFileImport.h"

namespace {

std::string RegFile(int64_t values) {
  std::string file = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bench\\Flat]\r\n";
  for (int64_t i = 0; i < values / 2; ++i) file += "\"Value" + std::to_string(i) + "\"=\"data\"\r\n";
  file += "\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Bench\\Long]\r\n\"List\"=hex:00";
  for (int64_t i = 0; i < values / 2; ++i) file += ",\\\r\n  0" + std::to_string(i % 10);
  file += "\r\n";
  return file;
}

void BM_RegFileImport(benchmark::State& state) {
  const std::string file = RegFile(state.range(0));
  for (auto _ : state) {
    platform::FakeRegistry registry;
    benchmark::DoNotOptimize(platform::ImportRegFile(registry, file, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_RegFileImport)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
