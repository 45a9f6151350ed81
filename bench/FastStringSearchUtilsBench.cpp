// Case-insensitive search and equality on path-like texts: the routines against
// folding both texts per call, and against std::u16string on texts folded beforehand
// (the floor: no folding at all at search time).
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

const std::vector<Text>& Paths() {
  static const std::vector<Text> paths = [] {
    const Text roots[] = {u"C:\\Program Files\\", u"C:\\Program Files (x86)\\", u"C:\\Users\\x\\AppData\\Local\\",
                          u"C:\\ProgramData\\", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\"};
    const Text vendors[] = {u"Contoso", u"Fabrikam Software", u"\u00C9diteur", u"Northwind Traders", u"Adatum"};
    const Text leaves[] = {u"bin\\App.exe", u"Uninstall.exe", u"data\\cache\\index.dat", u"unins000.dat",
                           u"Resources\\Languages\\de-DE.xml", u"Setup\\setup.ini"};
    std::vector<Text> result;
    for (const Text& r : roots)
      for (const Text& v : vendors)
        for (const Text& l : leaves) result.push_back(r + v + u"\\" + v + u" 2.1\\" + l);
    return result;
  }();
  return paths;
}

std::vector<Text> Folded(const std::vector<Text>& texts) {
  std::vector<Text> folded;
  for (const Text& t : texts) folded.push_back(FastLowerCase(t, -1));
  return folded;
}

const Text kPatterns[] = {u"uninstall", u"\\", u"program files", u"setup.exe", u"languages\\de"};

void BM_FastPosText(benchmark::State& state) {
  const Text& sub = kPatterns[state.range(0)];
  for (auto _ : state)
    for (const Text& path : Paths()) benchmark::DoNotOptimize(FastPosText(sub, path, 1, 0));
  state.SetItemsProcessed(state.iterations() * Paths().size());
}

// The pattern is constant, so it is folded once, as any caller would.
void BM_FoldBothThenFind(benchmark::State& state) {
  const Text sub = FastLowerCase(kPatterns[state.range(0)], -1);
  for (auto _ : state)
    for (const Text& path : Paths()) benchmark::DoNotOptimize(FastLowerCase(path, -1).find(sub));
  state.SetItemsProcessed(state.iterations() * Paths().size());
}

void BM_FindInPreFolded(benchmark::State& state) {
  const Text sub = FastLowerCase(kPatterns[state.range(0)], -1);
  const std::vector<Text> folded = Folded(Paths());
  for (auto _ : state)
    for (const Text& path : folded) benchmark::DoNotOptimize(path.find(sub));
  state.SetItemsProcessed(state.iterations() * folded.size());
}

// Equality of a path with its upper-case twin and with its neighbours, which
// share long beginnings: the case the last-unit-first order is for.
void BM_FastSameText(benchmark::State& state) {
  const std::vector<Text>& paths = Paths();
  std::vector<Text> upper;
  for (const Text& p : paths) upper.push_back(FastUpperCase(p, -1));
  for (auto _ : state)
    for (size_t i = 0; i < paths.size(); ++i) {
      benchmark::DoNotOptimize(FastSameText(paths[i], upper[i]));
      benchmark::DoNotOptimize(FastSameText(paths[i], upper[(i + 1) % paths.size()]));
    }
  state.SetItemsProcessed(state.iterations() * paths.size() * 2);
}

void BM_FoldBothThenCompare(benchmark::State& state) {
  const std::vector<Text>& paths = Paths();
  std::vector<Text> upper;
  for (const Text& p : paths) upper.push_back(FastUpperCase(p, -1));
  for (auto _ : state)
    for (size_t i = 0; i < paths.size(); ++i) {
      benchmark::DoNotOptimize(FastLowerCase(paths[i], -1) == FastLowerCase(upper[i], -1));
      benchmark::DoNotOptimize(FastLowerCase(paths[i], -1) == FastLowerCase(upper[(i + 1) % paths.size()], -1));
    }
  state.SetItemsProcessed(state.iterations() * paths.size() * 2);
}

// Each text against an equal text of its own (a text against itself is
// answered without reading it) and against its neighbour.
void BM_ComparePreFolded(benchmark::State& state) {
  const std::vector<Text> folded = Folded(Paths());
  const std::vector<Text> twins = Folded(Paths());
  for (auto _ : state)
    for (size_t i = 0; i < folded.size(); ++i) {
      benchmark::DoNotOptimize(folded[i] == twins[i]);
      benchmark::DoNotOptimize(folded[i] == twins[(i + 1) % folded.size()]);
    }
  state.SetItemsProcessed(state.iterations() * folded.size() * 2);
}

}  // namespace

BENCHMARK(BM_FastPosText)->DenseRange(0, 4);
BENCHMARK(BM_FoldBothThenFind)->DenseRange(0, 4);
BENCHMARK(BM_FindInPreFolded)->DenseRange(0, 4);
BENCHMARK(BM_FastSameText);
BENCHMARK(BM_FoldBothThenCompare);
BENCHMARK(BM_ComparePreFolded);
