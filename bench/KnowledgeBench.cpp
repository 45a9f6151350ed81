// The generic path form and the data search engine over 100k real-looking
// paths, command lines and registry items: the generic form cold and with its
// memo of texts already in form, against memoising every answer in a standard
// hash map; the engine's registration and query, against a standard hash map
// of owner folders and keys looked up by walking a path's parents.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "ContainersBenchData.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

using bench_data::Pick;
using bench_data::Rng;

constexpr size_t ItemCount = 100000;
constexpr size_t ProgramCount = 25000;

// The spellings a scan meets: quoted command lines with switches, variables,
// short names, other drives, device paths, user folders, hives to fold.
Text RawItem(Rng& rng) {
  const Text vendor = Pick(rng, bench_data::Vendors());
  const Text product = Pick(rng, bench_data::Words()) + u" " + Pick(rng, bench_data::Words());
  const Text file = Pick(rng, bench_data::Words()) + IntToStr(static_cast<int64_t>(rng.Below(100)));
  switch (rng.Below(10)) {
    case 0: return u"\"C:\\Program Files\\" + vendor + u"\\" + product + u"\\" + file + u".exe\" /S";
    case 1: return u"%ProgramFiles%\\" + vendor + u"\\" + product + u"\\" + file + u".dll";
    case 2: return u"C:\\PROGRA~1\\COMMON~1\\" + vendor + u"\\" + file + u".dll";
    case 3: return u"D:\\Apps\\" + vendor + u"\\" + file + u".exe -ab";
    case 4: return u"\\Device\\HarddiskVolume3\\Apps\\" + vendor + u"\\" + file + u".exe";
    case 5:
      return u"C:\\Windows\\System32\\rundll32.exe C:\\Users\\User" + IntToStr(static_cast<int64_t>(rng.Below(9))) +
             u"\\AppData\\Roaming\\" + vendor + u"\\" + file + u".dll,Run";
    case 6: return u"c:\\windows\\syswow64\\" + file + u".dll";
    case 7: return u"HKEY_CURRENT_USER\\Software\\" + vendor + u"\\" + product + u"\\";
    default: return bench_data::RandomPath(rng);
  }
}

const std::vector<Text>& RawItems() {
  static const std::vector<Text> items = [] {
    InitFoundation();
    InstalledApps_Init();
    Rng rng(12);
    std::vector<Text> list;
    list.reserve(ItemCount);
    while (list.size() < ItemCount) list.push_back(RawItem(rng));
    return list;
  }();
  return items;
}

// The generic forms of the raw items: texts already in form, as most items are
// once a program holds them. `repeats` times each, one after another, as a
// program's data arrives together.
std::vector<Text> GenericItems(int repeats) {
  const std::vector<Text>& raw = RawItems();
  std::vector<Text> list;
  list.reserve(ItemCount);
  for (size_t k = 0; list.size() < ItemCount; ++k) {
    const Text generic = GetGenericPath(raw[k]);
    for (int repeat = 0; repeat < repeats && list.size() < ItemCount; ++repeat) list.push_back(generic);
  }
  return list;
}

const std::vector<Text>& GenericItemsOnce() {
  static const std::vector<Text> items = GenericItems(1);
  return items;
}

const std::vector<Text>& RepeatedGenericItems() {
  static const std::vector<Text> items = GenericItems(4);
  return items;
}

void GenericPathPass(benchmark::State& state, const std::vector<Text>& items) {
  for (auto _ : state) {
    GLOB_GenericPathCache->Clear();
    for (const Text& item : items) benchmark::DoNotOptimize(GetGenericPath(item));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items.size()));
}

void BM_GetGenericPath_Cold(benchmark::State& state) { GenericPathPass(state, RawItems()); }
BENCHMARK(BM_GetGenericPath_Cold)->Unit(benchmark::kMillisecond);

// Every text already in form but none recent: the memo never answers.
void BM_GetGenericPath_InFormOnce(benchmark::State& state) { GenericPathPass(state, GenericItemsOnce()); }
BENCHMARK(BM_GetGenericPath_InFormOnce)->Unit(benchmark::kMillisecond);

// Each text four times in a row: the memo answers three of them.
void BM_GetGenericPath_InFormRepeated(benchmark::State& state) { GenericPathPass(state, RepeatedGenericItems()); }
BENCHMARK(BM_GetGenericPath_InFormRepeated)->Unit(benchmark::kMillisecond);

// Baseline: every answer memoised in a standard hash map, built during the pass.
void BM_StdHashMemo_Repeated(benchmark::State& state) {
  const std::vector<Text>& items = RepeatedGenericItems();
  for (auto _ : state) {
    std::unordered_map<Text, Text> memo;
    for (const Text& item : items) {
      auto found = memo.find(item);
      if (found == memo.end()) found = memo.emplace(item, GetGenericPath(item)).first;
      benchmark::DoNotOptimize(found->second);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items.size()));
}
BENCHMARK(BM_StdHashMemo_Repeated)->Unit(benchmark::kMillisecond);

// --- The data search engine -----------------------------------------------

struct Program {
  Text id;
  Text folder;
  Text key;
  Text roaming;
  Text name;
};

const std::vector<Program>& Programs() {
  static const std::vector<Program> programs = [] {
    RawItems();
    Rng rng(7);
    std::vector<Program> list;
    std::unordered_map<Text, bool> seen;
    while (list.size() < ProgramCount) {
      const Text vendor = Pick(rng, bench_data::Vendors());
      const Text product = Pick(rng, bench_data::Words()) + u" " + Pick(rng, bench_data::Words()) +
                           IntToStr(static_cast<int64_t>(rng.Below(40)));
      if (!seen.emplace(FastLowerCase(vendor + u"\\" + product), true).second) continue;
      const Text id = u"APP" + IntToStr(static_cast<int64_t>(list.size()));
      list.push_back({id, u"C:\\Program Files\\" + vendor + u"\\" + product + u"\\",
                      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\" + vendor + u"\\" + product + u"\\",
                      u"C:\\Users\\x\\AppData\\Roaming\\" + vendor + u" " + product + u"\\", vendor + u" " + product});
    }
    return list;
  }();
  return programs;
}

// Files and keys below the programs' own, names, and items nobody owns.
const std::vector<Text>& QueryItems() {
  static const std::vector<Text> items = [] {
    const std::vector<Program>& programs = Programs();
    Rng rng(9);
    std::vector<Text> list;
    list.reserve(ItemCount);
    while (list.size() < ItemCount) {
      const Program& p = programs[rng.Below(programs.size())];
      const Text file = Pick(rng, bench_data::Words()) + Pick(rng, bench_data::Extensions());
      switch (rng.Below(5)) {
        case 0: list.push_back(p.folder + u"bin\\" + file); break;
        case 1: list.push_back(p.key + u"Settings\\Window\\"); break;
        case 2: list.push_back(p.roaming + u"cache\\" + file); break;
        case 3: list.push_back(p.name); break;
        default: list.push_back(u"C:\\Data\\Unowned " + IntToStr(static_cast<int64_t>(rng.Below(100000))) + u"\\" + file);
      }
    }
    return list;
  }();
  return items;
}

void Fill(TInstalledAppDataSearchEngine& engine) {
  for (const Program& p : Programs()) {
    engine.AddTerm(p.folder, p.id, false);
    engine.AddTerm(p.key, p.id, false);
    engine.AddTerm(p.roaming, p.id, false);
    engine.AddTerm(p.name, p.id, false);
  }
}

void BM_DataSearchEngine_AddTerm(benchmark::State& state) {
  Programs();
  for (auto _ : state) {
    TInstalledAppDataSearchEngine engine;
    Fill(engine);
    benchmark::DoNotOptimize(engine.FStats_Terms_Other);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Programs().size() * 4));
}
BENCHMARK(BM_DataSearchEngine_AddTerm)->Unit(benchmark::kMillisecond);

void BM_DataSearchEngine_Query(benchmark::State& state) {
  TInstalledAppDataSearchEngine engine;
  Fill(engine);
  const std::vector<Text>& items = QueryItems();
  int64_t found = 0;
  for (auto _ : state) {
    TStringList owners;
    for (const Text& item : items) found += engine.Query(item, owners) ? 1 : 0;
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations() * items.size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items.size()));
}
BENCHMARK(BM_DataSearchEngine_Query)->Unit(benchmark::kMillisecond);

// Baseline: owner folders and keys in a standard hash map of lower-case texts,
// found by walking the item's parents (no cleaning, no generic words, no names).
void BM_StdParentWalk_Query(benchmark::State& state) {
  std::unordered_map<Text, Text> owners;
  for (const Program& p : Programs()) {
    owners.emplace(FastLowerCase(p.folder), p.id);
    owners.emplace(FastLowerCase(p.key), p.id);
    owners.emplace(FastLowerCase(p.roaming), p.id);
    owners.emplace(FastLowerCase(p.name), p.id);
  }
  const std::vector<Text>& items = QueryItems();
  int64_t found = 0;
  for (auto _ : state) {
    for (const Text& item : items) {
      Text path = FastLowerCase(item);
      for (int level = 0; level < 4 && !path.empty(); ++level) {
        if (owners.count(path) != 0) {
          ++found;
          break;
        }
        path = ExtractParentPath(path);
      }
    }
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations() * items.size());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * items.size()));
}
BENCHMARK(BM_StdParentWalk_Query)->Unit(benchmark::kMillisecond);

}  // namespace
