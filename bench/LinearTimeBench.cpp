// Routines that walk a whole text, each fed its worst shape at 4,000, 40,000
// and 400,000 code units: the time per code unit must stay flat as the text
// grows tenfold (bytes_per_second counts code units). Likewise a program's item
// list filled with 4,000 and 40,000 items (items_per_second).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/discovery/jobs/ProductList.h"
#include "engine/discovery/muicache/CommonNameTrim.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/items/AppKeyOfPath.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/paths/EnvironmentText.h"
#include "engine/model/record/ItemList.h"
#include "foundation/paths/ItemPathForm.h"
#include "foundation/search/FastMultiStringSearch.h"
#include "platform/fake/FakeMachine.h"
#include "removal/automation/Automator.h"

namespace {

// `head`, then `unit` repeated until the text holds `size` code units, then `tail`.
Text Repeated(TextView head, TextView unit, size_t size, TextView tail = {}) {
  Text text(head);
  text.reserve(size + tail.size());
  while (text.size() + unit.size() <= size) text += unit;
  text += tail;
  return text;
}

size_t Size(const benchmark::State& state) { return static_cast<size_t>(state.range(0)); }

template <typename Call>
void RunOnText(benchmark::State& state, const Text& text, Call call) {
  for (auto _ : state) benchmark::DoNotOptimize(call(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void EngineReady() {
  InstalledApps_Init();
  InstalledApps_Helper_Init();
}

void BM_Linear_NormalizeItemPath(benchmark::State& state) {
  const Text path =
      Repeated(u"c:\\program files\\", u"\\\\  \u00AE(x)(tm)<br>\\wow6432node\\ab", Size(state), u"\\app.exe");
  RunOnText(state, path, [](const Text& t) { return NormalizeItemPath(t); });
}

// More texts than the reduction remembers, differing in their first element, so
// that each call reduces instead of finding the last answer.
void BM_Linear_ReduceItemToAppPart(benchmark::State& state) {
  EngineReady();
  std::vector<Text> paths;
  for (char16_t v = u'a'; v <= u'p'; ++v)
    paths.push_back(Repeated(u"c:\\program files\\vendor" + Text(1, v) + u"\\", u"ab\\", Size(state), u"app.exe"));
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReduceItemToAppPartCore(paths[next]));
    next = (next + 1) % paths.size();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(paths.front().size()));
}

void BM_Linear_GetAppKeyFromPath(benchmark::State& state) {
  EngineReady();
  const Text path = Repeated(u"c:\\", u"ab\\", Size(state), u"app.exe");
  Text key, package;
  RunOnText(state, path, [&](const Text& t) { return GetAppKeyFromPath(t, key, package); });
}

void BM_Linear_StripToFirstWordChar(benchmark::State& state) {
  const Text text = Repeated(u"", u"-", Size(state), u"word");
  RunOnText(state, text, [](const Text& t) { return StripToFirstWordChar(t, false); });
}

void BM_Linear_CleanPackageName(benchmark::State& state) {
  const Text name = Repeated(u"", u"1", Size(state) / 2, u"Contoso") + Repeated(u"", u"..", Size(state) / 2, u"App");
  RunOnText(state, name, [](const Text& t) { return CleanPackageName(t, false); });
}

void BM_Linear_CleanSearchTerm(benchmark::State& state) {
  const Text term = Repeated(u"", u"1 ", Size(state), u"vendor app");
  RunOnText(state, term, [](const Text& t) { return TInstalledAppDataSearchEngine::CleanTerm(t); });
}

// A key longer than the text that the text spells up to its end, so that every
// separator meets a long suffix chain that holds no key.
void BM_Linear_MultiStringSearch(benchmark::State& state) {
  const Text text = Repeated(u"", u"a.", Size(state));
  TFastMultiStringSearch search;
  search.Add(text + u"a.b", u"long");
  search.Add(u"zz", u"short");
  RunOnText(state, text, [&](const Text& t) { return search.Exists(t); });
}

// A product list without its header line: one product line whose fields are
// told apart by long runs of blanks.
void BM_Linear_ParseProductListWithoutHeader(benchmark::State& state) {
  const Text list = Repeated(u"20240315", u"          x", Size(state), u"   1.0\r\n");
  RunOnText(state, list, [](const Text& t) { return ParseProductList(t).size(); });
}

// Uninstall lines of many ".exe " words: every one ends a prefix that might be
// the program, in one folder of the line or each in a folder of its own.
template <bool FolderEach>
void BM_Linear_LaunchApplication(benchmark::State& state) {
  platform::FakeMachine machine;
  machine.fs.AddFile(u"C:\\Tools\\setup.exe", "MZ");
  const platform::ScopedMachine scoped(machine);
  const Text line = Repeated(u"C:\\Tools\\setup.exe", FolderEach ? u" \\a.exe" : u" a.exe", Size(state));
  RunOnText(state, line, [](const Text& t) { return LaunchApplication(t, {}); });
}

// A MuiCache name of many cuts, none of whose heads is a common name.
void BM_Linear_TrimToCommonAppName(benchmark::State& state) {
  EngineReady();
  const Text name = Repeated(u"Zorbtool", u"-x", Size(state));
  RunOnText(state, name, [](const Text& t) { return TrimToCommonAppName(t); });
}

void BM_Linear_TrimToCommonPublisher(benchmark::State& state) {
  EngineReady();
  const Text name = Repeated(u"Zorbtool", u" x.", Size(state));
  RunOnText(state, name, [](const Text& t) { return TrimToCommonPublisher(t); });
}

// Distinct items in their sorted order, as a pass mostly records a folder's
// contents: each goes in after the last, and none may cost a look at every item
// listed before it.
void BM_Linear_FillItemList(benchmark::State& state) {
  TItemSourceMap map;
  std::vector<uint32_t> numbers;
  for (int64_t i = 0; i < state.range(0); ++i) {
    const Text digits = IntToStr(i);
    numbers.push_back(map.Hold(u"c:\\program files\\acme\\data\\item" + Text(6 - digits.size(), u'0') + digits));
  }
  for (auto _ : state) {
    TItemList list(map);
    for (uint32_t number : numbers) list.AddNumber(number);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LinearSizes(benchmark::internal::Benchmark* b) {
  b->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Linear_NormalizeItemPath)->Apply(LinearSizes);
BENCHMARK(BM_Linear_ReduceItemToAppPart)->Apply(LinearSizes);
BENCHMARK(BM_Linear_GetAppKeyFromPath)->Apply(LinearSizes);
BENCHMARK(BM_Linear_StripToFirstWordChar)->Apply(LinearSizes);
BENCHMARK(BM_Linear_CleanPackageName)->Apply(LinearSizes);
BENCHMARK(BM_Linear_CleanSearchTerm)->Apply(LinearSizes);
BENCHMARK(BM_Linear_MultiStringSearch)->Apply(LinearSizes);
BENCHMARK(BM_Linear_ParseProductListWithoutHeader)->Apply(LinearSizes);
BENCHMARK(BM_Linear_LaunchApplication<false>)->Apply(LinearSizes);
BENCHMARK(BM_Linear_LaunchApplication<true>)->Apply(LinearSizes);
BENCHMARK(BM_Linear_TrimToCommonAppName)->Apply(LinearSizes);
BENCHMARK(BM_Linear_TrimToCommonPublisher)->Apply(LinearSizes);
BENCHMARK(BM_Linear_FillItemList)->Arg(4000)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace
