// Look-up and insert of the case-insensitive containers against the standard
// hash containers with a folding hash and equality, on 100k paths and registry
// keys of mixed case.
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "ContainersBenchData.h"
#include "LookupLoop.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/containers/FastStringStringDictionary.h"
#include "foundation/text/FoldedTextHash.h"

namespace {

constexpr size_t PathCount = 100000;
const Text kValue = u"0123456789ABCDEF0123456789ABCDEF";

// FNV-1a over the folded code units: the usual folding hash.
struct FnvFoldHash {
  size_t operator()(const Text& text) const {
    uint64_t h = 14695981039346656037ull;
    for (char16_t c : text) h = (h ^ GLOB_LowerCaseTable[c]) * 1099511628211ull;
    return static_cast<size_t>(h);
  }
};

// The containers' own folding hash, two code units per step.
struct PairFoldHash {
  size_t operator()(const Text& text) const { return FoldedTextHash()(FoldedQuery{text}); }
};

struct FoldEqual {
  bool operator()(const Text& a, const Text& b) const {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      if (GLOB_LowerCaseTable[a[k]] != GLOB_LowerCaseTable[b[k]]) return false;
    return true;
  }
};

struct Data {
  std::vector<Text> stored;  // as added
  std::vector<Text> hits;    // the stored texts in another case
  std::vector<Text> misses;  // texts of the same kind that are not stored
};

// The probes are allocated in the order they are asked, as a caller's freshly
// built texts would be; the stored texts are asked in an unrelated order.
const Data& TheData() {
  static const Data data = [] {
    std::vector<Text> all = bench_data::DistinctPaths(4242, 2 * PathCount);
    Data d;
    d.stored.assign(all.begin(), all.begin() + PathCount);
    std::vector<size_t> order(PathCount);
    for (size_t k = 0; k < PathCount; ++k) order[k] = k;
    bench_data::Rng rng(99);
    for (size_t k = PathCount - 1; k > 0; --k) std::swap(order[k], order[rng.Below(k + 1)]);
    for (size_t k : order) {
      d.hits.push_back(k % 2 ? FastUpperCase(d.stored[k]) : FastLowerCase(d.stored[k]));
      d.misses.push_back(all[PathCount + k]);
    }
    return d;
  }();
  return data;
}

using bench_loop::RunLookups;

const std::vector<Text>& Probes(const benchmark::State& state) {
  return state.range(0) ? TheData().hits : TheData().misses;
}

// ---- TFastStringCache against std::unordered_set ----

void BM_Cache_Lookup(benchmark::State& state) {
  TFastStringCache cache(u"Bench", 1000);
  for (const Text& key : TheData().stored) cache.Add(key);
  RunLookups(state, Probes(state), [&](const Text& key) { return cache.Exists(key); });
}
BENCHMARK(BM_Cache_Lookup)->ArgName("hit")->Arg(1)->Arg(0);

template <typename Hash>
void BM_StdSet_Lookup(benchmark::State& state) {
  std::unordered_set<Text, Hash, FoldEqual> set;
  set.reserve(PathCount);
  for (const Text& key : TheData().stored) set.insert(key);
  RunLookups(state, Probes(state), [&](const Text& key) { return set.count(key) > 0; });
}
BENCHMARK_TEMPLATE(BM_StdSet_Lookup, FnvFoldHash)->ArgName("hit")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_StdSet_Lookup, PairFoldHash)->ArgName("hit")->Arg(1)->Arg(0);

// Fills a container with the 100k keys per iteration, the keys built before
// timing. Argument 1 ("refill"): one container, emptied by Clear() between
// iterations, as a scan refills its caches; argument 0 ("cold"): a new container
// each iteration, its construction timed. Neither Clear() nor destruction is
// timed. Every container is given the same size hint.
template <typename Container, typename Make, typename Insert, typename Empty>
void RunInserts(benchmark::State& state, Make make, Insert insert, Empty empty) {
  const std::vector<Text>& keys = TheData().stored;
  const bool refill = state.range(0) != 0;
  std::unique_ptr<Container> container = make();
  if (refill)
    for (const Text& key : keys) insert(*container, key);
  for (auto _ : state) {
    state.PauseTiming();
    if (refill) {
      empty(*container);
    } else {
      container.reset();
    }
    state.ResumeTiming();
    if (!refill) container = make();
    for (const Text& key : keys) insert(*container, key);
    benchmark::DoNotOptimize(container.get());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

void InsertRuns(benchmark::internal::Benchmark* b) {
  b->ArgName("refill")->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);
}

constexpr int32_t SizeHint = static_cast<int32_t>(PathCount);
// The cache's hint sizes each of its buckets: the table that holds a bucket's
// share of the keys below its growth mark of a third.
constexpr int32_t CacheBucketHint = 3 * SizeHint / (TFastStringCache::BucketCount - 1);

void BM_Cache_Insert(benchmark::State& state) {
  RunInserts<TFastStringCache>(
      state, [] { return std::make_unique<TFastStringCache>(u"Bench", CacheBucketHint); },
      [](TFastStringCache& cache, const Text& key) { cache.Add(key); }, [](TFastStringCache& cache) { cache.Clear(); });
}
BENCHMARK(BM_Cache_Insert)->Apply(InsertRuns);

template <typename Hash>
void BM_StdSet_Insert(benchmark::State& state) {
  using Set = std::unordered_set<Text, Hash, FoldEqual>;
  RunInserts<Set>(
      state,
      [] {
        auto set = std::make_unique<Set>();
        set->reserve(SizeHint);
        return set;
      },
      [](Set& set, const Text& key) { set.insert(key); }, [](Set& set) { set.clear(); });
}
BENCHMARK_TEMPLATE(BM_StdSet_Insert, FnvFoldHash)->Apply(InsertRuns);
BENCHMARK_TEMPLATE(BM_StdSet_Insert, PairFoldHash)->Apply(InsertRuns);

// ---- TFastStringStringDictionary against std::unordered_map ----

void BM_Dictionary_Lookup(benchmark::State& state) {
  TFastStringStringDictionary map(u"Bench", 1000);
  for (const Text& key : TheData().stored) map.AddValue(key, kValue);
  Text value;
  RunLookups(state, Probes(state), [&](const Text& key) { return map.TryGetValue(key, value); });
}
BENCHMARK(BM_Dictionary_Lookup)->ArgName("hit")->Arg(1)->Arg(0);

template <typename Hash>
void BM_StdMap_Lookup(benchmark::State& state) {
  std::unordered_map<Text, Text, Hash, FoldEqual> map;
  map.reserve(PathCount);
  for (const Text& key : TheData().stored) map[key] = kValue;
  Text value;
  RunLookups(state, Probes(state), [&](const Text& key) {
    auto it = map.find(key);
    if (it == map.end()) return false;
    value = it->second;
    return true;
  });
}
BENCHMARK_TEMPLATE(BM_StdMap_Lookup, FnvFoldHash)->ArgName("hit")->Arg(1)->Arg(0);
BENCHMARK_TEMPLATE(BM_StdMap_Lookup, PairFoldHash)->ArgName("hit")->Arg(1)->Arg(0);

void BM_Dictionary_Insert(benchmark::State& state) {
  RunInserts<TFastStringStringDictionary>(
      state, [] { return std::make_unique<TFastStringStringDictionary>(u"Bench", SizeHint); },
      [](TFastStringStringDictionary& map, const Text& key) { map.AddValue(key, kValue); },
      [](TFastStringStringDictionary& map) { map.Clear(); });
}
BENCHMARK(BM_Dictionary_Insert)->Apply(InsertRuns);

template <typename Hash>
void BM_StdMap_Insert(benchmark::State& state) {
  using Map = std::unordered_map<Text, Text, Hash, FoldEqual>;
  RunInserts<Map>(
      state,
      [] {
        auto map = std::make_unique<Map>();
        map->reserve(SizeHint);
        return map;
      },
      [](Map& map, const Text& key) { map.insert_or_assign(key, kValue); }, [](Map& map) { map.clear(); });
}
BENCHMARK_TEMPLATE(BM_StdMap_Insert, FnvFoldHash)->Apply(InsertRuns);
BENCHMARK_TEMPLATE(BM_StdMap_Insert, PairFoldHash)->Apply(InsertRuns);

}  // namespace
