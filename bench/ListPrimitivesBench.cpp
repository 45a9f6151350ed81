// The string list's comparator and look-up, the term remover and the split
// part on path-like texts, as the per-item routines call them.
#include <benchmark/benchmark.h>

#include <vector>

#include "ContainersBenchData.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringRemove.h"
#include "foundation/text/SplitJoin.h"

namespace {

const std::vector<Text>& Paths() {
  static const std::vector<Text> paths = bench_data::DistinctPaths(4242, 4000);
  return paths;
}

// Each path against its neighbour (a shared beginning, then a difference) and
// against a recased copy of itself (equal but for case: every level is read).
void BM_CompareListText(benchmark::State& state) {
  const std::vector<Text>& paths = Paths();
  bench_data::Rng rng(7);
  std::vector<Text> recased;
  for (const Text& p : paths) recased.push_back(bench_data::MixCase(rng, p));
  for (auto _ : state)
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
      benchmark::DoNotOptimize(CompareListText(paths[i], paths[i + 1], false));
      benchmark::DoNotOptimize(CompareListText(paths[i], recased[i], false));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size() - 1) * 2);
}
BENCHMARK(BM_CompareListText);

// Half of the look-ups hit (in other case), half miss by a last unit.
void BM_StringListFind(benchmark::State& state) {
  const std::vector<Text>& paths = Paths();
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  for (size_t i = 0; i < paths.size(); i += 2) list.Add(paths[i]);
  bench_data::Rng rng(9);
  std::vector<Text> probes;
  for (size_t i = 0; i < paths.size(); ++i) probes.push_back(i % 2 == 0 ? bench_data::MixCase(rng, paths[i]) : paths[i - 1] + u"x");
  int32_t index = 0;
  for (auto _ : state)
    for (const Text& probe : probes) benchmark::DoNotOptimize(list.Find(probe, index));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(probes.size()));
}
BENCHMARK(BM_StringListFind);

void BM_FastStringRemove(benchmark::State& state) {
  const Text terms[] = {u"appx", u"Fileext", u"extension", u"_x64_", u"x64", u"x86", u"docx", u"+exe", u"exe", u"xml"};
  const TFastStringRemove remover(terms);
  const std::vector<Text>& paths = Paths();
  for (auto _ : state)
    for (const Text& p : paths) benchmark::DoNotOptimize(remover.Process(p));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_FastStringRemove);

void BM_GetSplitPart(benchmark::State& state) {
  const std::vector<Text>& paths = Paths();
  for (auto _ : state)
    for (const Text& p : paths) benchmark::DoNotOptimize(GetSplitPart(u'\\', p, 2));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(paths.size()));
}
BENCHMARK(BM_GetSplitPart);

}  // namespace
