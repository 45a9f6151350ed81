#pragma once
// TFastStringBeginSearch: does a text begin with any of a fixed list of terms,
// ignoring case. A prefix trie over folded code units below 256; the built-in
// term lists are 8-bit, so a text with a folded code unit of 256 or more on the
// way does not match. The first unit is one table step; below it each node
// holds only the units that follow it, side by side, so that a list of a few
// hundred terms takes kilobytes rather than a table of 256 for every node.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringBeginSearch {
 public:
  explicit TFastStringBeginSearch(TextList strArr);

  bool Matches(TextView str) const;
  // The length of the longest term the text begins with; 0 when none.
  int32_t LongestMatch(TextView str) const;
  int32_t MinLen() const { return FMinLen; }

 private:
  static constexpr int32_t kNone = -1;
  struct TNode {
    uint32_t firstEdge = 0;  // its edges in FLabels and FTargets, in the order of their units
    uint32_t edges = 0;
    bool terminal = false;
  };

  // Builds the node for the sorted `terms` [lo, hi) that share their first `depth` units.
  int32_t Build(const std::vector<std::string>& terms, size_t lo, size_t hi, size_t depth);
  // The node under `node` for the folded unit; kNone when there is none.
  int32_t Step(int32_t node, char16_t folded) const;

  std::array<int32_t, 256> FFirst;  // the node of each first unit
  std::vector<TNode> FNodes;
  std::vector<uint8_t> FLabels;
  std::vector<int32_t> FTargets;
  int32_t FMinLen = std::numeric_limits<int32_t>::max();
};
