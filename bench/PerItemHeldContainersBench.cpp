// The checks a found item meets once programs hold folders: the deepest held
// folder it lies in and whether a program holds it, the whole test of the item
// for a program (which asks whether it reaches the item only through its
// maker's wider folder), and the narrowing of several answering programs to
// those holders. One maker with N programs, each holding its own folder and all
// holding the maker's folder (the worst case: that folder has N holders). Half
// the items lie in a program's own folder, half in the maker's.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppModel.h"
#include "engine/model/index/HeldContainers.h"
#include "engine/model/record/App.h"
#include "platform/fake/FakeMachine.h"

namespace {

const Text kMaker = u"c:\\program files\\zorbix\\";

// A distinct word of letters for every number, so that no two programs' names
// differ only by a number the index would strip.
Text Word(size_t n) {
  static const char16_t* const syllables[] = {u"ka", u"lo", u"mi", u"nu", u"pe", u"ra", u"so", u"tu"};
  Text word = u"Q";
  do {
    word += syllables[n % 8];
    n /= 8;
  } while (n != 0);
  return word;
}

struct TSiblings {
  platform::FakeMachine FMachine;
  platform::ScopedMachine FScoped{FMachine};
  std::vector<TApp*> FApps;
  TStringList FOwners;
  std::vector<Text> FItems;  // the own-folder item of program k at 2k, a maker-folder item at 2k+1
};

void StartModel() {
  static const bool started = [] {
    InstalledApps_Helper_Init();
    InstalledApps_Init();
    InitAppModel();
    InitAntivirusAndSystemAppSearch();
    return true;
  }();
  (void)started;
  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  engine::EmptyForScanStart();
  GLOB_ScanMode = TScanMode::smNormal;
}

void MakeSiblings(TSiblings& s, size_t count) {
  StartModel();
  for (size_t k = 0; k < count; ++k) {
    const Text name = u"Zorbix " + Word(k);
    TApp* app = FindApp_AddOrGetApp(name, u"Zorbix", 1, TStringList(), u"bench", TAppType::appNormal);
    if (app == nullptr) continue;
    app->AddData(kMaker + FastLowerCase(name) + u"\\", TPathType::ptDir, u"bench", true);
    app->AddData(kMaker, TPathType::ptDir, u"bench", true);
    s.FApps.push_back(app);
    s.FOwners.Add(app->AppID());
    s.FItems.push_back(kMaker + FastLowerCase(name) + u"\\data\\settings.dat");
    s.FItems.push_back(kMaker + u"shared\\" + Word(k) + u".dll");
  }
}

// N siblings (the benchmark's argument), then one item per iteration, handed
// to `ask` with its index; the items are walked round and round.
template <class TAsk>
void OverItems(benchmark::State& state, TAsk ask) {
  TSiblings s;
  MakeSiblings(s, static_cast<size_t>(state.range(0)));
  size_t k = 0;
  for (auto _ : state) {
    ask(s, k);
    if (++k == s.FItems.size()) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["programs"] = static_cast<double>(s.FApps.size());
  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  engine::EmptyForScanStart();
}

// The program asked is the item's own.
void BM_PerItem_DeepestHeldContainer(benchmark::State& state) {
  OverItems(state, [](const TSiblings& s, size_t k) {
    const Text container = DeepestHeldContainer(s.FItems[k]);
    benchmark::DoNotOptimize(IsHolderOf(container, s.FOwners[static_cast<int32_t>(k / 2)]));
  });
}
BENCHMARK(BM_PerItem_DeepestHeldContainer)->RangeMultiplier(8)->Range(2, 1024)->Unit(benchmark::kMicrosecond);

// The whole test of an item for a program, which meets the wider-folder check:
// asked by the next program, which holds the maker's folder but not the item's.
void BM_PerItem_CanAddDataAmongSiblings(benchmark::State& state) {
  OverItems(state, [](const TSiblings& s, size_t k) {
    TApp* asker = s.FApps[(k / 2 + 1) % s.FApps.size()];
    benchmark::DoNotOptimize(asker->CanAddData(s.FItems[k], u"bench", false));
  });
}
BENCHMARK(BM_PerItem_CanAddDataAmongSiblings)->RangeMultiplier(8)->Range(2, 1024)->Unit(benchmark::kMicrosecond);

// Every program answered the term, as the maker's name makes them do.
void BM_PerItem_HoldersAmongAnsweringPrograms(benchmark::State& state) {
  OverItems(state, [](const TSiblings& s, size_t k) {
    TStringList holders;
    benchmark::DoNotOptimize(HoldersAmong(s.FOwners, s.FItems[k], holders));
  });
}
BENCHMARK(BM_PerItem_HoldersAmongAnsweringPrograms)->RangeMultiplier(8)->Range(2, 1024)->Unit(benchmark::kMicrosecond);

}  // namespace
