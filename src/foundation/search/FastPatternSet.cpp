/*
 * Compiles patterns into one flat table that a scan walks with a single step per text unit. The
 * base constructor numbers the distinct folded units as classes and builds a trie over them. Each
 * derived constructor then resolves the missing steps, through suffix links for matches anywhere
 * or through a dead state for prefixes. Both end with LayOutSteps, which turns state numbers into
 * row offsets and so has to come last.
 */
#include "foundation/search/FastPatternSet.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <stdexcept>

namespace {

constexpr size_t kMostClasses = 255;

}  // namespace

TFoldedPatternTrie::TFoldedPatternTrie(TextList patterns) {
  const size_t count = std::min(patterns.size(), kMostPatterns);
  auto classOf = [this](char16_t folded) {
    if (const uint8_t known = FoldedClass(folded)) return known;
    // Classes count from 1, as 0 stands for a unit in no pattern, so 255 is the last that fits a
    // uint8_t.
    if (FWidth > kMostClasses) throw std::length_error("TFastPatternSet: too many distinct units");
    const auto added = static_cast<uint8_t>(FWidth++);
    if (folded < 256)
      FFoldedClass[folded] = added;
    else
      FHigher.emplace_back(folded, added);
    return added;
  };
  for (size_t i = 0; i < count; ++i)
    for (const char16_t unit : patterns[i]) classOf(FoldLower(unit));
  for (size_t c = 0; c < 256; ++c) FUnitClass[c] = FoldedClass(FoldLower(static_cast<char16_t>(c)));

  FTrie.assign(FWidth, -1);
  FFound.assign(1, 0);
  for (size_t i = 0; i < count; ++i) {
    if (patterns[i].empty()) continue;
    size_t state = 0;
    for (const char16_t unit : patterns[i]) {
      const size_t step = state * FWidth + FoldedClass(FoldLower(unit));
      if (FTrie[step] < 0) {
        FTrie[step] = static_cast<int64_t>(FFound.size());
        FFound.push_back(0);
        FTrie.resize(FTrie.size() + FWidth, -1);
      }
      state = static_cast<size_t>(FTrie[step]);
    }
    // Equal patterns, also those that differ only in case, share this state and each keep a bit:
    // "AB" and "ab" at 0 and 1 leave 3 here.
    FFound[state] |= uint64_t{1} << i;
  }
}

bool TFoldedPatternTrie::Holds(TextList patterns) {
  if (patterns.size() > kMostPatterns) return false;
  std::vector<char16_t> units;
  for (const Text& pattern : patterns)
    for (const char16_t unit : pattern) units.push_back(FoldLower(unit));
  std::sort(units.begin(), units.end());
  return static_cast<size_t>(std::unique(units.begin(), units.end()) - units.begin()) <= kMostClasses;
}

uint8_t TFoldedPatternTrie::FoldedClass(char16_t folded) const {
  if (folded < 256) return FFoldedClass[folded];
  for (const auto& [unit, unitClass] : FHigher)
    if (unit == folded) return unitClass;
  return 0;
}

void TFoldedPatternTrie::LayOutSteps() {
  const size_t stride = kFoundUnits + FWidth;
  const size_t states = FFound.size();
  // The extra row covers the dead state of a prefix set: it is numbered one past the last state
  // and has an offset but no row.
  if ((states + 1) * stride > UINT32_MAX) throw std::length_error("TFastPatternSet: too many states");
  FSteps.assign(states * stride, 0);
  for (size_t state = 0; state < states; ++state) {
    uint32_t* row = FSteps.data() + state * stride;
    std::memcpy(row, &FFound[state], sizeof(uint64_t));
    // With FWidth 3 the stride is 5, so state 2 starts at 10 and its step for class 1 lies at 13.
    for (size_t k = 0; k < FWidth; ++k)
      row[kFoundUnits + k] = static_cast<uint32_t>(FNext[state * FWidth + k] * stride);
  }
  FDead = static_cast<uint32_t>(FDead * stride);
  FNext = {};
}

uint8_t TFoldedPatternTrie::HighUnitClass(char16_t c) const { return FoldedClass(FoldLower(c)); }

TFastPatternSet::TFastPatternSet(TextList patterns) : TFoldedPatternTrie(patterns) {
  std::vector<int64_t> next = std::move(FTrie);
  FTrie = {};
  // Suffix links breadth first, so that a state's link, being shallower, is
  // complete (steps and patterns found) before the state itself.
  std::vector<size_t> link(FFound.size(), 0);
  std::queue<size_t> order;
  for (size_t k = 0; k < FWidth; ++k) {
    if (k == 0 || next[k] < 0) {
      next[k] = 0;
    } else {
      order.push(static_cast<size_t>(next[k]));
    }
  }
  while (!order.empty()) {
    const size_t state = order.front();
    order.pop();
    // Adds the patterns that end in a shorter suffix: with "she" and "he", the state of "she"
    // links to that of "he" and so reports both.
    FFound[state] |= FFound[link[state]];
    const size_t row = state * FWidth;
    const size_t linkRow = link[state] * FWidth;
    for (size_t k = 0; k < FWidth; ++k) {
      if (k == 0) {
        next[row] = 0;
      } else if (next[row + k] < 0) {
        // The link's row is already complete, so one copy here spares the scan from following
        // links.
        next[row + k] = next[linkRow + k];
      } else {
        const auto child = static_cast<size_t>(next[row + k]);
        link[child] = static_cast<size_t>(next[linkRow + k]);
        order.push(child);
      }
    }
  }
  FNext.assign(next.begin(), next.end());
  LayOutSteps();
}

// A missing step (a unit in no prefix among them) leads to the dead state,
// which the walk never enters.
TFastPrefixSet::TFastPrefixSet(TextList prefixes) : TFoldedPatternTrie(prefixes) {
  FDead = static_cast<uint32_t>(FFound.size());
  FNext.resize(FTrie.size());
  for (size_t k = 0; k < FTrie.size(); ++k) FNext[k] = FTrie[k] < 0 ? FDead : static_cast<uint32_t>(FTrie[k]);
  FTrie = {};
  LayOutSteps();
}
