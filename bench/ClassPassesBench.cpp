// The class registry passes over a fake class registry of 20,000 root keys
// (file extensions, their document classes with verbs and icons, handlers)
// and 5,000 COM classes, with 200 programs to own them, beside the raw
// enumeration of the same keys through the seam (every root key and its
// subtree to the depth the passes read) as the base of the ratio.
#include <benchmark/benchmark.h>

#include "BenchQuick.h"

#include "engine/discovery/classes/ClassPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppModel.h"
#include "platform/fake/FakeMachine.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

constexpr int kRootKeys = 20000;
constexpr int kClasses = 5000;
constexpr int kPrograms = 200;

// Divides the registry's key counts but not kPrograms: a quick run has 250 file types and 125 COM
// classes, still with 200 programs.
int Scale() { return BenchQuick() ? 40 : 1; }

// The remainder ties keys to programs: file types 1 and 201 both belong to Zorbvendor1, a name
// StartScan registers too. Changing the name in one place only would leave the keys without their
// owners.
Text VendorName(int i) { return u"Zorbvendor" + IntToStr(i % kPrograms); }

// Built on the first call and kept for the whole process, so both benchmarks read the same keys
// and their times can be compared. Both call it ahead of their timed loops.
platform::FakeMachine& ClassMachine() {
  static platform::FakeMachine* machine = [] {
    auto* m = new platform::FakeMachine();
    // Halved because each file type adds two root keys, the extension and its document class:
    // 20000 / 1 / 2 = 10,000 types.
    const int fileTypes = kRootKeys / Scale() / 2;
    for (int i = 0; i < fileTypes; ++i) {
      const Text n = IntToStr(i);
      const Text progId = VendorName(i) + u".Document" + n + u".1";
      const Text exe = u"C:\\Program Files\\" + VendorName(i) + u"\\app.exe";
      m->reg.SetValue(RegRoot::ClassesRoot, u".z" + n, RegValue::Sz(u"", progId));
      m->reg.SetValue(RegRoot::ClassesRoot, u".z" + n + u"\\OpenWithProgIds", RegValue::Sz(progId, u""));
      m->reg.SetValue(RegRoot::ClassesRoot, progId, RegValue::Sz(u"", VendorName(i) + u" Document"));
      m->reg.SetValue(RegRoot::ClassesRoot, progId + u"\\DefaultIcon", RegValue::Sz(u"", exe + u",0"));
      m->reg.SetValue(RegRoot::ClassesRoot, progId + u"\\shell\\open\\command", RegValue::Sz(u"", u"\"" + exe + u"\" \"%1\""));
    }
    for (int i = 0; i < kClasses / Scale(); ++i) {
      // Starting at 10000000 keeps the first group at eight digits, as a GUID needs: class 7
      // becomes {10000007-2222-3333-4444-555555555555}.
      const Text clsid = u"CLSID\\{" + IntToStr(10000000 + i) + u"-2222-3333-4444-555555555555}";
      m->reg.SetValue(RegRoot::ClassesRoot, clsid, RegValue::Sz(u"", VendorName(i) + u" Shell Extension"));
      m->reg.SetValue(RegRoot::ClassesRoot, clsid + u"\\InprocServer32",
                      RegValue::Sz(u"", u"C:\\Program Files\\" + VendorName(i) + u"\\shell.dll"));
    }
    return m;
  }();
  return *machine;
}

// Empties the shared lists and replaces the search engine first, then registers the 200 programs,
// so they go into fresh containers and nothing from the previous pass is carried over.
void StartScan() {
  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  GLOB_AppDataSearchEngine = std::make_unique<TInstalledAppDataSearchEngine>();
  GLOB_ScanMode = TScanMode::smNormal;
  for (int i = 0; i < kPrograms; ++i)
    FindApp_AddOrGetApp(VendorName(i), u"", 1, TStringList(), u"bench", TAppType::appNotSet);
}

void BM_ClassPasses_FakeHkcr(benchmark::State& state) {
  // Has to stay in scope for the whole benchmark, since the passes take no machine as an argument
  // and reach the registry through the current one.
  platform::ScopedMachine scoped(ClassMachine());
  InstalledApps_Helper_Init();
  InstalledApps_Init();
  InitAppModel();
  InitAntivirusAndSystemAppSearch();
  for (auto _ : state) {
    // Resetting and registering the programs is kept off the clock; only the three passes count.
    state.PauseTiming();
    StartScan();
    state.ResumeTiming();
    FindApps_Registry_Classes_CLSID();
    FindApps_Registry_Classes_Generic();
    FindApps_Registry_Classes_Generic_Mime();
    benchmark::DoNotOptimize(GLOB_FindAdd_NoHits->size());
  }
  // The containers are global, so they are emptied here to keep this benchmark's programs out of
  // whatever runs next.
  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  GLOB_AppDataSearchEngine.reset();
}
BENCHMARK(BM_ClassPasses_FakeHkcr)->Unit(benchmark::kMillisecond);

// Adds one to count for each value and each subkey found, going down depth levels below key. A
// nonempty key must end in a backslash, because subkey names are appended directly to it.
void ListKeys(platform::Registry& reg, const Text& key, int depth, size_t& count) {
  // Local to each call, because the loop below still walks these names while deeper calls fill
  // their own. The enumeration results are discarded, so a failed read does not stop the walk.
  std::vector<std::u16string> names;
  (void)reg.EnumSubKeys(RegRoot::ClassesRoot, key, platform::RegView::Key64, names);
  std::vector<RegValue> values;
  (void)reg.EnumValues(RegRoot::ClassesRoot, key, platform::RegView::Key64, values);
  count += values.size();
  for (const Text& name : names) {
    ++count;
    if (depth > 0) ListKeys(reg, key + name + u"\\", depth - 1, count);
  }
}

void BM_ClassPasses_RawEnumeration(benchmark::State& state) {
  platform::FakeMachine& m = ClassMachine();
  for (auto _ : state) {
    size_t count = 0;
    // Depth 3 opens keys down to the third level, such as CLSID\{...}\InprocServer32. A
    // fourth-level key, such as the command under shell\open, is counted by name but not opened.
    ListKeys(m.reg, u"", 3, count);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_ClassPasses_RawEnumeration)->Unit(benchmark::kMillisecond);

}  // namespace
