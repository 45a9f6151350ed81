#pragma once
// A fixed list of prefixes (or suffixes) asked about many texts: answers as
// FastStartsWithAnyText (or FastEndsWithAnyText) on the list does, but files
// each entry under the fold of its edge unit once, so a text is compared only
// with the entries whose edge folds like its own.
#include <array>
#include <cstdint>

#include "foundation/text/Text.h"

// Unchanged once built: safe across threads. Views `affixes`, which must
// outlive it; at most 64 non-empty entries.
class TFoldedAffixSet {
 public:
  TFoldedAffixSet(TextList affixes, bool atEnd);
  // Whether a non-empty entry begins (or ends) `text`, ignoring case.
  bool Matches(TextView text) const;

 private:
  TextList FAffixes;
  bool FAtEnd;
  // By the low six bits of an entry's folded edge unit, one bit per entry.
  std::array<uint64_t, 64> FByEdge{};
};
