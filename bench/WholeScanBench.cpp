// A whole scan (every pass built so far) on a synthetic fake machine of N
// programs, each with an uninstall entry, a settings key of 194 values, 300
// files in its folder, Start menu shortcuts and the traces that give every
// pass input (COM classes, installer keys, MuiCache, services, temp and
// roaming folders), beside the raw enumeration of the same machine through
// the seam (every folder, file, key and value of every root) as the base of
// the ratio.
// CI's run-once pass (BenchQuick) measures only a small machine; a plain run
// adds the machines of 250, 500, 1,000 and 4,000 programs. The scan also counts
// the heap it keeps per program found (glibc's allocator statistics; 0 elsewhere).
#include <benchmark/benchmark.h>

#include "BenchQuick.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <memory>

#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/index/AppModel.h"
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/record/App.h"
#include "platform/fake/FakeMachine.h"
#include "support/SyntheticMachine.h"

namespace {

double HeapInUse() {
#if defined(__GLIBC__)
  return static_cast<double>(mallinfo2().uordblks);
#else
  return 0;
#endif
}

platform::FakeMachine& SyntheticMachine(int programs) {
  static std::map<int, std::unique_ptr<platform::FakeMachine>> machines;
  std::unique_ptr<platform::FakeMachine>& slot = machines[programs];
  if (!slot) {
    slot = std::make_unique<platform::FakeMachine>();
    testsupport::BuildSyntheticMachine(*slot, {programs, 100, 194, true});
    slot->fs.CountAttributeReads(false);  // the fake's own bookkeeping, not the scan's heap
  }
  return *slot;
}

void StartEngine() {
  InstalledApps_Helper_Init();
  InstalledApps_Init();
  InitAppModel();
  InstalledApps_Scan_Init();
}

void WholeScan(benchmark::State& state) {
  const int programs = static_cast<int>(state.range(0));
  platform::ScopedMachine scoped(SyntheticMachine(programs));
  StartEngine();
  size_t found = 0;
  double kept = 0;
  for (auto _ : state) {
    // Reading the allocator's statistics walks its free lists: not the scan's time.
    state.PauseTiming();
    const double before = HeapInUse();
    state.ResumeTiming();
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    state.PauseTiming();
    found = GLOB_AppList->size();
    kept = HeapInUse() - before;
    state.ResumeTiming();
  }
  state.counters["programs_found"] = static_cast<double>(found);
  state.counters["kept_bytes_per_program"] = found == 0 ? 0 : kept / static_cast<double>(found);
  GLOB_AppList->clear();
}

// Every program of the scan prepared for display, one after another, as the
// list does in the background; the scan itself is not timed.
void PrepareEveryProgram(benchmark::State& state) {
  const int programs = static_cast<int>(state.range(0));
  platform::ScopedMachine scoped(SyntheticMachine(programs));
  StartEngine();
  size_t prepared = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    const std::vector<std::shared_ptr<TApp>> apps = AppListSnapshot();
    state.ResumeTiming();
    for (const std::shared_ptr<TApp>& app : apps) app->Finalize_PrepareForShowing();
    prepared = apps.size();
  }
  state.counters["seconds_per_program"] = benchmark::Counter(
      static_cast<double>(prepared), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GLOB_AppList->clear();
}

void ListTree(platform::FileSystem& fs, const Text& folder, size_t& count) {
  std::vector<platform::FileEntry> entries;
  (void)fs.ListFolder(folder, u"*", entries);  // the machine built here lists whole
  for (const platform::FileEntry& e : entries) {
    ++count;
    if (e.IsDirectory()) ListTree(fs, folder + e.name + u"\\", count);
  }
}

void ListKeys(platform::Registry& reg, platform::RegRoot root, const Text& key, size_t& count) {
  std::vector<platform::RegValue> values;
  (void)reg.EnumValues(root, key, platform::RegView::Key64, values);
  count += values.size();
  std::vector<std::u16string> names;
  (void)reg.EnumSubKeys(root, key, platform::RegView::Key64, names);
  for (const Text& name : names) {
    ++count;
    ListKeys(reg, root, key + name + u"\\", count);
  }
}

void RawEnumeration(benchmark::State& state) {
  platform::FakeMachine& m = SyntheticMachine(static_cast<int>(state.range(0)));
  size_t count = 0;
  for (auto _ : state) {
    count = 0;
    ListTree(m.fs, u"C:\\", count);
    for (auto root : {platform::RegRoot::LocalMachine, platform::RegRoot::CurrentUser, platform::RegRoot::ClassesRoot,
                      platform::RegRoot::Users})
      ListKeys(m.reg, root, u"", count);
    benchmark::DoNotOptimize(count);
  }
  state.counters["items"] = static_cast<double>(count);
}

const bool kRegistered = [] {
  const bool all = !BenchQuick();
  for (auto* bench : {benchmark::RegisterBenchmark("WholeScan", WholeScan),
                      benchmark::RegisterBenchmark("WholeScanRawEnumeration", RawEnumeration),
                      benchmark::RegisterBenchmark("PrepareEveryProgramForShowing", PrepareEveryProgram)}) {
    bench->Unit(benchmark::kMillisecond)->Arg(20);
    if (all) bench->Arg(250)->Arg(500)->Arg(1000)->Arg(4000)->Iterations(1);
  }
  return true;
}();

}  // namespace
