#pragma once
// TFoldedSubstringIndex: which of a fixed list of texts contain a pattern,
// ignoring case as FastLowerCase folds, answered without reading every text:
// the suffixes of the folded texts are sorted once, by their first
// SortedLength units, and a pattern's occurrences form one stretch of them.
// A pattern longer than that is looked up by its first SortedLength units, so
// the answer holds every text that contains it and maybe a few more.
#include <cstdint>
#include <vector>

#include "foundation/text/Text.h"

// Not safe across threads while it is built; once built, its const look-ups may run in parallel.
class TFoldedSubstringIndex {
 public:
  static constexpr size_t SortedLength = 64;

  TFoldedSubstringIndex() = default;
  explicit TFoldedSubstringIndex(const std::vector<Text>& texts);

  // Adds the numbers (positions in the list given) of the texts that may hold
  // `pattern`; an empty pattern adds none.
  void AddTextsHolding(TextView pattern, std::vector<int32_t>& numbers) const;
  size_t TextCount() const { return FTextCount; }

 private:
  TextView SortKey(uint32_t suffix) const;

  Text FJoined;                    // the folded texts, each followed by a NUL unit
  std::vector<uint32_t> FSuffixes;  // starts of the suffixes, sorted by their first SortedLength units
  std::vector<int32_t> FOwner;      // the text number of each unit of FJoined
  size_t FTextCount = 0;
};
