#pragma once
// TFastStringBeginSearch: does a text begin with any of a fixed list of terms,
// ignoring case. A prefix trie over folded code units below 256; the built-in
// term lists are 8-bit, so a text with a folded code unit of 256 or more on the
// way does not match.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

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
  struct TrieNode {
    std::array<std::unique_ptr<TrieNode>, 256> children;
    bool terminal = false;
  };

  std::array<std::unique_ptr<TrieNode>, 256> FData;
  int32_t FMinLen = std::numeric_limits<int32_t>::max();
};
