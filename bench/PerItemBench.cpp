// The routines a scan calls per found item (GoldenCorpus.h) over the golden
// corpus's realistic mix, one item per iteration, beside listing the same
// items' folders and keys on the fake machine.
#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

#include "../tests/golden/GoldenCorpus.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "platform/fake/FakeMachine.h"

namespace {

const golden::Corpus& TheCorpus() {
  static const golden::Corpus corpus = [] {
    InstalledApps_Init();
    InstalledApps_Helper_Init();
    BCP_EnsureData();
    std::ifstream in(SWEEPNOVA_GOLDEN_CORPUS);
    return golden::ReadCorpus(in);
  }();
  return corpus;
}

// Each run goes on where the last one stopped, so that the runs together walk
// the corpus as a scan would, never asking the same items over again.
void BM_PerItem_AllRoutines(benchmark::State& state) {
  const golden::Corpus& corpus = TheCorpus();
  static size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(golden::AnswerItem(corpus.items[k], corpus));
    if (++k == corpus.items.size()) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PerItem_AllRoutines)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A scan asks about one found item for each program it may belong to, one
// after the other: here the asked program and the next three of the corpus.
// Per validation.
void BM_PerItem_ValidationForSeveralPrograms(benchmark::State& state) {
  constexpr size_t kPrograms = 4;
  const golden::Corpus& corpus = TheCorpus();
  static const std::vector<Text> generic = [&] {
    std::vector<Text> forms;
    for (const golden::CorpusItem& item : corpus.items) forms.push_back(GetGenericPath(item.raw));
    return forms;
  }();
  static size_t k = 0;
  for (auto _ : state) {
    const golden::CorpusItem& item = corpus.items[k];
    for (size_t n = 0; n < kPrograms; ++n)
      benchmark::DoNotOptimize(
          BCP_IsValidDetectionForApp(generic[k], &corpus.apps[(item.asked + n) % corpus.apps.size()]));
    if (++k == corpus.items.size()) k = 0;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPrograms));
}
BENCHMARK(BM_PerItem_ValidationForSeveralPrograms)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

struct AcceptedItem {
  Text generic;
  const golden::CorpusApp* app;
};

// The corpus items the validation lets through for their asked program, each
// asked once; an item equal to the one before it is left out.
// Kept out of line, so that a profile can leave it out.
[[gnu::noinline]] std::vector<AcceptedItem> AcceptedItems(const golden::Corpus& corpus) {
  std::vector<AcceptedItem> items;
  for (const golden::CorpusItem& item : corpus.items) {
    if (item.asked >= corpus.apps.size()) continue;
    const golden::CorpusApp* app = &corpus.apps[item.asked];
    Text generic = GetGenericPath(item.raw);
    if (!BCP_IsValidDetectionForApp(generic, app)) continue;
    if (!items.empty() && items.back().app == app && items.back().generic == generic) continue;
    items.push_back({std::move(generic), app});
  }
  return items;
}

// The validation's accept path: only the items it lets through, picked before
// timing. One validation per iteration, never the same item twice in a row.
void BM_PerItem_AcceptPath(benchmark::State& state) {
  static const std::vector<AcceptedItem> accepted = AcceptedItems(TheCorpus());
  if (accepted.size() < 2) {
    state.SkipWithError("too few accepted items");
    return;
  }
  static size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BCP_IsValidDetectionForApp(accepted[k].generic, accepted[k].app));
    if (++k == accepted.size()) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["accepted"] = static_cast<double>(accepted.size());
}
BENCHMARK(BM_PerItem_AcceptPath)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The corpus's items as files and keys of a fake machine: an item's path, or
// the key before " : " of a value item. Paths with quotes or variables are left
// out, as the scan lists what they expand to.
void FillMachine(platform::FakeMachine& machine, const golden::Corpus& corpus, size_t& placed) {
  using platform::RegRoot;
  const std::pair<TextView, RegRoot> roots[] = {{u"HKEY_CLASSES_ROOT\\", RegRoot::ClassesRoot},
                                                {u"HKEY_CURRENT_USER\\", RegRoot::CurrentUser},
                                                {u"HKEY_LOCAL_MACHINE\\", RegRoot::LocalMachine}};
  placed = 0;
  for (const golden::CorpusItem& item : corpus.items) {
    TextView path = item.raw;
    if (const size_t value = path.find(u" : "); value != TextView::npos) path = path.substr(0, value);
    if (path.size() > 3 && path[1] == u':' && path[2] == u'\\') {
      if (path.back() == u'\\')
        machine.fs.AddFolder(path.substr(0, path.size() - 1));
      else
        machine.fs.AddFile(path, std::string());
      ++placed;
      continue;
    }
    for (const auto& [prefix, root] : roots) {
      if (!FastStartsText(prefix, path)) continue;
      machine.reg.CreateKey(root, path.substr(prefix.size()));
      ++placed;
      break;
    }
  }
}

size_t ListFolders(platform::FileSystem& fs, const Text& folder) {
  std::vector<platform::FileEntry> entries;
  if (fs.ListFolder(folder, u"*", entries) != platform::Status::Ok) return 0;
  size_t count = entries.size();
  for (const platform::FileEntry& e : entries)
    if (e.IsDirectory()) count += ListFolders(fs, folder + u"\\" + e.name);
  return count;
}

size_t ListKeys(platform::Registry& reg, platform::RegRoot root, const Text& key) {
  std::vector<std::u16string> names;
  if (reg.EnumSubKeys(root, key, platform::RegView::Key64, names) != platform::Status::Ok) return 0;
  size_t count = names.size();
  for (const std::u16string& name : names) count += ListKeys(reg, root, key.empty() ? name : key + u"\\" + name);
  return count;
}

// Per item placed: the whole listing's time divided by the items on the machine.
void BM_PerItem_RawEnumeration(benchmark::State& state) {
  platform::FakeMachine machine;
  const platform::ScopedMachine scoped(machine);
  size_t placed = 0;
  FillMachine(machine, TheCorpus(), placed);
  for (auto _ : state) {
    size_t listed = ListFolders(machine.fs, u"C:");
    for (platform::RegRoot root :
         {platform::RegRoot::ClassesRoot, platform::RegRoot::CurrentUser, platform::RegRoot::LocalMachine})
      listed += ListKeys(machine.reg, root, Text());
    benchmark::DoNotOptimize(listed);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(placed));
}
BENCHMARK(BM_PerItem_RawEnumeration)->Unit(benchmark::kMillisecond);

}  // namespace
