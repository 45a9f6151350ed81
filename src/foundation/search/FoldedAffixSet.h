#pragma once
// A fixed list of prefixes (or suffixes) asked about many texts: answers as
// FastStartsWithAnyText (or FastEndsWithAnyText) on the list does, but files
// each entry under the folds of its edge unit and of the unit next to it once,
// so a text is compared only with the entries whose two edge units fold like
// its own.
#include <array>
#include <cstdint>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// Unchanged once built: safe across threads. Views `affixes`, which must
// outlive it; at most 64 non-empty entries.
class TFoldedAffixSet {
 public:
  TFoldedAffixSet(TextList affixes, bool atEnd);
  // Whether a non-empty entry begins (or ends) `text`, ignoring case. Inline:
  // nearly every text asked is turned down by its two edge units alone.
  bool Matches(TextView text) const {
    const uint64_t candidates = Candidates(text);
    return candidates != 0 && MatchesOneOf(text, candidates);
  }

 private:
  // The entries whose edge unit, and the unit next to it when they have one,
  // fold like those of `text`: a superset of those that match it.
  uint64_t Candidates(TextView text) const {
    const size_t n = text.size();
    if (n == 0) return 0;
    const uint64_t byEdge = FByEdge[FoldLower(FAtEnd ? text[n - 1] : text[0]) & 63u];
    if (n == 1) return byEdge & FSingleUnits;
    return byEdge & (FByNext[FoldLower(FAtEnd ? text[n - 2] : text[1]) & 63u] | FSingleUnits);
  }
  bool MatchesOneOf(TextView text, uint64_t candidates) const;

  TextList FAffixes;
  bool FAtEnd;
  // By the low six bits of an entry's folded edge unit, and of the folded
  // unit next to it, one bit per entry.
  std::array<uint64_t, 64> FByEdge{};
  std::array<uint64_t, 64> FByNext{};
  uint64_t FSingleUnits = 0;  // the entries of one unit, which have no next unit
};
