// The multi-term searches against the naive loop that tries every term, with
// 1,000 terms over 100k paths and registry keys.
#include <benchmark/benchmark.h>

#include <vector>

#include "ContainersBenchData.h"
#include "foundation/search/FastMultiStringSearch.h"
#include "foundation/search/FastStringSearch.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

constexpr size_t TextCount = 100000;
constexpr size_t TermCount = 1000;

// The fixed seed and the static list give every search benchmark the same texts, built on first
// use only.
const std::vector<Text>& Texts() {
  static const std::vector<Text> texts = bench_data::DistinctPaths(777, TextCount);
  return texts;
}

// Terms of the texts' vocabulary (a vendor and a product word, a word and a
// number as in file names) and invented words, so that some texts hold a term
// and most do not.
std::vector<Text> MakeTerms(uint64_t seed, const Text& joiner) {
  bench_data::Rng rng(seed);
  std::vector<Text> terms;
  // Counts the terms pushed, not distinct ones, so a term drawn twice takes two of the thousand
  // places.
  while (terms.size() < TermCount) {
    switch (rng.Below(3)) {
      case 0:
        terms.push_back(bench_data::Pick(rng, bench_data::Vendors()) + joiner + bench_data::Pick(rng, bench_data::Words()));
        break;
      case 1:
        terms.push_back(bench_data::Pick(rng, bench_data::Words()) + IntToStr(static_cast<int64_t>(rng.Below(1000))));
        break;
      default: {
        Text word;
        // The length, 5 to 12 letters, is drawn once into n; drawing it in the condition would
        // change the limit at every letter.
        for (size_t k = 0, n = 5 + rng.Below(8); k < n; ++k) word += static_cast<char16_t>(u'a' + rng.Below(26));
        terms.push_back(word);
      }
    }
  }
  return terms;
}

// Each iteration searches one text and wraps round at the end, so time is per text, not per pass
// over all of them. The counter "found" is the share of searches that matched, which lets a search
// be compared with its naive loop for equal answers as well as speed.
template <typename Search>
void RunOverTexts(benchmark::State& state, Search search) {
  const std::vector<Text>& texts = Texts();  // built before timing
  size_t k = 0, found = 0;
  for (auto _ : state) {
    found += search(texts[k]) ? 1 : 0;
    if (++k == texts.size()) k = 0;
  }
  benchmark::DoNotOptimize(found);
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}

// ---- TFastStringSearch ----

const std::vector<Text>& SubstringTerms() {
  static const std::vector<Text> terms = MakeTerms(11, u" ");
  return terms;
}

void BM_FastStringSearch(benchmark::State& state) {
  // Built ahead of the loop, so only look-ups are timed.
  TFastStringSearch search(SubstringTerms());
  RunOverTexts(state, [&](const Text& text) { return search.HasMatch(text); });
}
BENCHMARK(BM_FastStringSearch);

// Every (reduced) term tried in turn.
void BM_FastStringSearch_NaiveLoop(benchmark::State& state) {
  // Taking the terms back out of a built search gives both sides the same list; it must outlive
  // the loop that reads them.
  const TFastStringSearch reduced(SubstringTerms());
  const std::vector<Text>& terms = reduced.Patterns().Strings();
  RunOverTexts(state, [&](const Text& text) { return FastContainsAnyText(terms, text); });
}
BENCHMARK(BM_FastStringSearch_NaiveLoop);

// ---- TFastMultiStringSearch ----

const std::vector<Text>& WordKeys() {
  static const std::vector<Text> keys = MakeTerms(12, u"\\");
  return keys;
}

void BM_FastMultiStringSearch(benchmark::State& state) {
  TFastMultiStringSearch search;
  // The value is the key's index as text, "0" for the first, so no key is added with an empty
  // value.
  for (size_t k = 0; k < WordKeys().size(); ++k) search.Add(WordKeys()[k], IntToStr(static_cast<int64_t>(k)));
  RunOverTexts(state, [&](const Text& text) { return !search.Exists(text).empty(); });
}
BENCHMARK(BM_FastMultiStringSearch);

// Every key tried at every occurrence, with the whole-word test.
bool NaiveWholeWord(const std::vector<Text>& keys, const Text& text) {
  const int32_t n = Length(text);
  for (const Text& key : keys) {
    const int32_t m = Length(key);
    // Positions count from 1 and 0 means no further occurrence. Going on from pos + 1, not past
    // the key, also tries overlapping occurrences.
    for (int32_t pos = FastPosText(key, text); pos > 0; pos = FastPosText(key, text, pos + 1)) {
      // The character before the match is at index pos - 2; testing pos == 1 first keeps that
      // index from wrapping below zero. For key "ab" in "x\ab", pos is 3 and text[1] is tested,
      // while 3 + 2 - 1 equals the length 4, so the end needs no separator.
      const bool startsWord = pos == 1 || IsMultiSearchSeparator(text[static_cast<size_t>(pos) - 2]);
      const bool endsWord = pos + m - 1 == n || IsMultiSearchSeparator(text[static_cast<size_t>(pos + m) - 1]);
      if (startsWord && endsWord) return true;
    }
  }
  return false;
}

void BM_FastMultiStringSearch_NaiveLoop(benchmark::State& state) {
  const std::vector<Text>& keys = WordKeys();
  RunOverTexts(state, [&](const Text& text) { return NaiveWholeWord(keys, text); });
}
BENCHMARK(BM_FastMultiStringSearch_NaiveLoop);

void BM_FastMultiStringSearch_Add(benchmark::State& state) {
  const std::vector<Text>& texts = Texts();
  for (auto _ : state) {
    // A new search per iteration makes every add start from an empty one; its construction and
    // destruction are timed too.
    TFastMultiStringSearch search;
    // The 100,000 texts share 5,000 values, 20 texts to each.
    for (size_t k = 0; k < texts.size(); ++k) search.Add(texts[k], IntToStr(static_cast<int64_t>(k % 5000)));
    benchmark::DoNotOptimize(search.Count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_FastMultiStringSearch_Add)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
