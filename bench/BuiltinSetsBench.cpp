// Look-up in the built-in word sets against the standard hash set of the same
// words with a folding hash, over a mix of members in mixed case and near
// misses. Each benchmark also reports the memory its set takes.
#include <benchmark/benchmark.h>

#include <random>
#include <unordered_set>

#include "LookupLoop.h"
#include "data/FixedArrayStringStorage.h"
#include "data/GenericWords.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedTextHash.h"
#include "foundation/runtime/Startup.h"

namespace {

struct BuiltinSet {
  const TFixedSetLayout& (*layout)();
  const TFixedTable& (*table)();
  bool (*exists)(TextView);
};
const BuiltinSet kSets[] = {
    {GenericWords_Layout, GenericWords_Table, GenericWords_Exists},
    {InvalidFuzzySoftwareSearchElems_Layout, InvalidFuzzySoftwareSearchElems_Table,
     InvalidFuzzySoftwareSearchElems_Exists}};

std::vector<Text> Words(const TFixedSetLayout& layout) {
  std::vector<Text> words;
  for (const TBytes& e : layout.entries) words.emplace_back(e.begin() + 1, e.end());  // Latin-1 bytes
  return words;
}

// Half members (one in three in capitals), half non-members: near misses (a
// letter changed, one added or one dropped) or, with `foreign`, the other
// set's words, as a scan meets names that are simply other words. Fixed seed,
// so every run asks the same texts; far more of them than one run asks, one
// after the other, so that no run asks the same texts over and over.
constexpr size_t kQueryCount = 1 << 18;

std::vector<Text> Queries(const std::vector<Text>& words, const std::vector<Text>* foreign) {
  std::mt19937 rng(42);
  std::vector<Text> queries;
  queries.reserve(kQueryCount);
  for (size_t i = 0; i < kQueryCount; ++i) {
    Text q = words[rng() % words.size()];
    switch (rng() % 6) {
      case 0: q = FastUpperCase(q); break;
      case 1: case 2: break;
      default:
        if (foreign) {
          q = (*foreign)[rng() % foreign->size()];
        } else if (i % 3 == 0) {
          q[rng() % q.size()] = static_cast<char16_t>(u'a' + rng() % 26);
        } else if (i % 3 == 1) {
          q += u"s";
        } else {
          q.pop_back();
        }
        break;
    }
    queries.push_back(std::move(q));
  }
  return queries;
}

// range(0): the set; range(1): 0 near misses, 1 the other set's words.
std::vector<Text> QueriesFor(const benchmark::State& state) {
  const std::vector<Text> words = Words(kSets[state.range(0)].layout());
  const std::vector<Text> other = Words(kSets[1 - state.range(0)].layout());
  return Queries(words, state.range(1) == 1 ? &other : nullptr);
}

// What a look-up may read: both tables' buckets, the two flag tables and the
// byte pool (whole, though only texts without a key are read there).
size_t BuiltinSetBytes(const BuiltinSet& set) {
  const TFixedTable& table = set.table();
  size_t bytes = sizeof(TFixedFilterArr) + sizeof(TLenArr) + table.bucketCount * sizeof(TFixedBucket) +
                 table.wideCount * sizeof(TFixedWideBucket);
  for (const TBytes& e : set.layout().entries) bytes += e.size();
  return bytes;
}

void BM_BuiltinSet_Exists(benchmark::State& state) {
  InitFoundation();
  const BuiltinSet& set = kSets[state.range(0)];
  const std::vector<Text> queries = QueriesFor(state);
  bench_loop::RunLookups(state, queries, set.exists);
  state.counters["set_KiB"] = static_cast<double>(BuiltinSetBytes(set)) / 1024.0;
}
BENCHMARK(BM_BuiltinSet_Exists)->ArgNames({"set", "foreign"})->ArgsProduct({{0, 1}, {0, 1}});

// Counts what the standard set allocates, nodes, strings and buckets alike.
size_t g_allocated = 0;
template <typename T>
struct CountingAllocator {
  using value_type = T;
  CountingAllocator() = default;
  template <typename U>
  CountingAllocator(const CountingAllocator<U>&) {}
  T* allocate(size_t n) {
    g_allocated += n * sizeof(T);
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, size_t n) {
    g_allocated -= n * sizeof(T);
    std::allocator<T>().deallocate(p, n);
  }
  bool operator==(const CountingAllocator&) const { return true; }
};
using CountedText = std::basic_string<char16_t, std::char_traits<char16_t>, CountingAllocator<char16_t>>;

struct CountedFoldedHash {
  using is_transparent = void;
  size_t operator()(const CountedText& t) const { return FoldedTextHash()(TextView(t)); }
  size_t operator()(FoldedQuery q) const { return FoldedTextHash()(q); }
};
struct CountedFoldedEqual {
  using is_transparent = void;
  bool operator()(const CountedText& a, const CountedText& b) const { return a == b; }
  bool operator()(FoldedQuery q, const CountedText& s) const { return IsFoldedImage(s, q.text); }
  bool operator()(const CountedText& s, FoldedQuery q) const { return IsFoldedImage(s, q.text); }
};
// The stored words are lower case: the standard hash and equality, no folding.
struct CountedPlainHash {
  using is_transparent = void;
  size_t operator()(TextView t) const { return std::hash<TextView>()(t); }
  size_t operator()(const CountedText& t) const { return (*this)(TextView(t)); }
};
struct CountedPlainEqual {
  using is_transparent = void;
  bool operator()(TextView a, TextView b) const { return a == b; }
};

template <typename Set>
Set StdWordSet(const std::vector<Text>& words, size_t& bytes) {
  const size_t before = g_allocated;
  Set set;
  set.reserve(words.size());
  for (const Text& w : words) set.emplace(w.begin(), w.end());
  bytes = g_allocated - before;
  return set;
}

// The goal's baseline: the standard set with a folding hash and equality, the
// query folded on the fly, without a copy.
void BM_StdUnorderedSet_FoldedFind(benchmark::State& state) {
  InitFoundation();
  using Set = std::unordered_set<CountedText, CountedFoldedHash, CountedFoldedEqual, CountingAllocator<CountedText>>;
  size_t bytes = 0;
  const Set set = StdWordSet<Set>(Words(kSets[state.range(0)].layout()), bytes);
  bench_loop::RunLookups(state, QueriesFor(state), [&](const Text& q) { return set.find(FoldedQuery{q}) != set.end(); });
  state.counters["set_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_StdUnorderedSet_FoldedFind)->ArgNames({"set", "foreign"})->ArgsProduct({{0, 1}, {0, 1}});

// The plain way: one lower-cased copy of the query, then the standard hash and equality.
void BM_StdUnorderedSet_LowerCopyFind(benchmark::State& state) {
  InitFoundation();
  using Set = std::unordered_set<CountedText, CountedPlainHash, CountedPlainEqual, CountingAllocator<CountedText>>;
  size_t bytes = 0;
  const Set set = StdWordSet<Set>(Words(kSets[state.range(0)].layout()), bytes);
  bench_loop::RunLookups(state, QueriesFor(state), [&](const Text& q) {
    const Text lower = FastLowerCase(q);
    return set.find(TextView(lower)) != set.end();
  });
  state.counters["set_KiB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_StdUnorderedSet_LowerCopyFind)->ArgNames({"set", "foreign"})->ArgsProduct({{0, 1}, {0, 1}});

// The floor under every look-up above: walking the queries and touching
// each text's first and last code unit, no set at all.
void BM_QueryWalkOnly(benchmark::State& state) {
  bench_loop::RunLookups(state, QueriesFor(state), [](const Text& q) { return q.front() == q.back(); });
}
BENCHMARK(BM_QueryWalkOnly)->ArgNames({"set", "foreign"})->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
