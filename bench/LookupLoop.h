#pragma once
// One look-up per benchmark iteration, walking a pool of probes far larger
// than a run asks, so that no run asks the same texts over and over.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/text/Text.h"

namespace bench_loop {

template <typename Lookup>
void RunLookups(benchmark::State& state, const std::vector<Text>& probes, Lookup lookup) {
  size_t k = 0, found = 0;
  for (auto _ : state) {
    found += lookup(probes[k]) ? 1 : 0;
    if (++k == probes.size()) k = 0;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace bench_loop
