// The attribution of found items over 1,000 programs with overlapping names
// and 200,000 items: the entry's roads, the index and the data search engine
// as a scan's passes meet them. Items per second is the figure; the programs
// are registered anew, untimed, before every run.
#include <benchmark/benchmark.h>

#include "BenchQuick.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/model/OwnershipFixture.h"
#include "engine/model/index/AppModel.h"
#include "platform/fake/FakeMachine.h"

namespace {

constexpr int32_t kItemsPerProgram = 190;

struct TAttributionScan {
  int32_t FScale = BenchQuick() ? 20 : 1;
  std::vector<ownership::TProgramSpec> FPrograms = ownership::Programs(1000 / FScale);
  std::vector<ownership::TFoundItem> FItems = ownership::Items(FPrograms, kItemsPerProgram, 10000 / FScale);
};

const TAttributionScan& Scan() {
  static const TAttributionScan scan = [] {
    InstalledApps_Helper_Init();
    InstalledApps_Init();
    InitAppModel();
    InitAntivirusAndSystemAppSearch();
    return TAttributionScan();
  }();
  return scan;
}

// As the scan's start step leaves it: no programs, empty containers, a new engine.
void StartScan() {
  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  GLOB_AppDataSearchEngine = std::make_unique<TInstalledAppDataSearchEngine>();
  GLOB_ScanMode = TScanMode::smNormal;
}

void BM_AttributeFoundItems(benchmark::State& state) {
  platform::FakeMachine machine;
  platform::ScopedMachine scoped{machine};
  const TAttributionScan& scan = Scan();
  for (auto _ : state) {
    state.PauseTiming();
    StartScan();
    ownership::Install(scan.FPrograms);
    state.ResumeTiming();
    ownership::Attribute(scan.FItems);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(scan.FItems.size()));
  StartScan();
  GLOB_AppDataSearchEngine.reset();
}
BENCHMARK(BM_AttributeFoundItems)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
