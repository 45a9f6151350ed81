// Reducing 100k items in generic form (program, profile and shared data
// folders; keys under Software, Classes and the installer's areas) to their
// program part, and answering their program keys.
#include <benchmark/benchmark.h>

#include "ContainersBenchData.h"
#include "engine/knowledge/items/AppKeyOfPath.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/ItemAppPart.h"

namespace {

using bench_data::Pick;
using bench_data::Rng;

// Both benchmarks time whole passes over one shared list, which the first of them to run builds
// through Items() before its timing loop starts. That call also sets up the engine, so a benchmark
// added here has to fetch its items the same way before it calls an engine routine.
constexpr size_t ItemCount = 100000;

// Vendor, product and file are drawn before the shape is chosen, so an item takes the same draws
// whichever case it lands in, even case 6, which uses the file alone.
Text GenericItem(Rng& rng) {
  const Text vendor = Pick(rng, bench_data::Vendors());
  const Text product = Pick(rng, bench_data::Words()) + u" " + Pick(rng, bench_data::Words());
  const Text file = Pick(rng, bench_data::Words()) + IntToStr(static_cast<int64_t>(rng.Below(100)));
  switch (rng.Below(8)) {
    case 0: return u"c:\\program files\\" + vendor + u"\\" + product + u"\\" + file + u".exe";
    case 1: return u"c:\\program files (x86)\\" + vendor + u"\\" + product + u"\\plugins\\" + file + u".dll";
    case 2: return u"c:\\users\\x\\appdata\\roaming\\" + vendor + u"\\" + product + u"\\" + file + u".ini";
    case 3: return u"c:\\users\\x\\appdata\\local\\" + product + u"\\cache\\" + file + u".dat";
    case 4: return u"c:\\programdata\\" + vendor + u"\\" + product + u"\\logs\\" + file + u".log";
    case 5: return u"hkey_local_machine\\software\\" + vendor + u"\\" + product + u"\\settings";
    case 6: return u"hkey_classes_root\\" + file + u".document\\shell\\open\\command";
    default:
      return u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installer\\folders\\ : c:\\program "
             u"files\\" +
             vendor + u"\\" + product + u"\\";
  }
}

// The static is filled once, on the first call; later calls return the same list by reference, so
// callers must not expect a fresh set-up.
const std::vector<Text>& Items() {
  static const std::vector<Text> items = [] {
    InstalledApps_Init();
    InstalledApps_Helper_Init();
    Rng rng(16);
    std::vector<Text> list;
    list.reserve(ItemCount);
    while (list.size() < ItemCount) list.push_back(GenericItem(rng));
    return list;
  }();
  return items;
}

void BM_ReduceItemToAppPart(benchmark::State& state) {
  const std::vector<Text>& items = Items();
  for (auto _ : state)
    for (const Text& item : items) benchmark::DoNotOptimize(ReduceItemToAppPartCore(item));
  // One iteration is a full pass, so the count is passes times list size: 10 iterations report
  // 1,000,000 items, and the rate reads per item.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items.size()));
}
BENCHMARK(BM_ReduceItemToAppPart)->Unit(benchmark::kMillisecond);

void BM_GetAppKeyFromPath(benchmark::State& state) {
  const std::vector<Text>& items = Items();
  // Declared outside the loop so that constructing them is not timed; the same two texts are
  // handed to each call.
  Text key, package;
  for (auto _ : state)
    for (const Text& item : items) benchmark::DoNotOptimize(GetAppKeyFromPath(item, key, package));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items.size()));
}
BENCHMARK(BM_GetAppKeyFromPath)->Unit(benchmark::kMillisecond);

}  // namespace
