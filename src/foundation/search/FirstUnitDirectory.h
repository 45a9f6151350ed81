#pragma once
// Terms chained by the low byte of their folded first code unit, for the small
// multi-term searches. Each chain keeps the terms' order. A term occurs at a
// position when the text's folded code unit there selects its chain and every
// code unit of the text, folded through the lower-case table, equals the term's,
// so a first letter matches in either case in every script.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFirstUnitDirectory {
 public:
  struct TListItem {
    uint32_t start;  // the term in lower case: FFolded from start, `size` units
    uint32_t size;
    int32_t next;  // the next item of the same chain, -1 ending it
  };

  // With `pairFilter` it also holds what NextCandidate reads: 8 KiB, which a
  // search that tries only the chains does without.
  explicit TFirstUnitDirectory(TextList terms, bool pairFilter = false);

  // Whether a term of its chain occurs at 0-based `pos`.
  bool HasTermAt(TextView str, size_t pos) const;
  // The first position from `pos` on where a term may occur, by the first two
  // units there; str.size() when none. Most positions of a text are passed over
  // here, a unit at a time. Only with the pair filter.
  size_t NextCandidate(TextView str, size_t pos) const;
  // Length of the shortest term; 0 without terms.
  int32_t MinLen() const { return FMinLen; }

 private:
  std::vector<TListItem> list;
  // The terms in lower case, end to end: one room for all.
  Text FFolded;
  std::array<int32_t, 256> listDir;
  // Which pairs of low bytes of two folded units in a row begin a term (a term
  // of one unit sets every pair of its byte): most positions of a text end there.
  std::unique_ptr<std::array<uint64_t, 1024>> FPairs;
  int32_t FMinLen = 0;
};

// Inline: it runs at every position of every text searched.
inline size_t TFirstUnitDirectory::NextCandidate(TextView str, size_t pos) const {
  const size_t n = str.size();
  if (pos >= n) return n;
  const std::array<uint64_t, 1024>& pairs = *FPairs;
  size_t low = GLOB_LowerCaseTable[str[pos]] & 0xFF;
  for (; pos + 1 < n; ++pos) {
    const size_t nextLow = GLOB_LowerCaseTable[str[pos + 1]] & 0xFF;
    const size_t pair = low << 8 | nextLow;
    if ((pairs[pair >> 6] >> (pair & 63) & 1) != 0) return pos;
    low = nextLow;
  }
  return listDir[low] >= 0 ? pos : n;  // the last unit: a term of one unit at most
}
