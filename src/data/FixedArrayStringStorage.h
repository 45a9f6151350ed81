#pragma once
// What every generated built-in set shares: the shape of its fixed data and
// of its constant look-up table.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/containers/ArrayDataStorage.h"
#include "foundation/containers/FixedHashTable.h"
#include "foundation/text/Text.h"

// A set's fixed data, written out by the generator when the program is built.
// Constant once built; safe to read across threads.
struct TFixedSetLayout {
  // Every entry, bucket by bucket, each bucket in ascending byte order.
  std::span<const TBytes> entries;
  // Bucket b holds entries[bucketStart[b]] up to entries[bucketStart[b + 1]].
  std::span<const uint32_t, 257> bucketStart;
  const THashArr* hashArr;
  const TLenArr* lenArr;

  std::span<const TBytes> Bucket(uint8_t b) const {
    return entries.subspan(bucketStart[b], bucketStart[b + 1u] - bucketStart[b]);
  }
};

// The three-character filter over `sortedTriples`, the distinct first three
// code units of a set's texts, each triple packed as c1 << 32 | c2 << 16 | c3.
// Asked of nearly every name a scan judges: the triples are kept in an open
// table at most half full, so an answer mostly reads one place. Built once, at
// a set's first use; constant after: safe across threads.
class TPrefixTripleFilter {
 public:
  explicit TPrefixTripleFilter(std::span<const uint64_t> sortedTriples);
  bool Contains(char16_t c1, char16_t c2, char16_t c3) const {
    const uint64_t key = uint64_t{GLOB_AdsLowerCaseTable[c1]} << 32 | uint64_t{GLOB_AdsLowerCaseTable[c2]} << 16 |
                         uint64_t{GLOB_AdsLowerCaseTable[c3]};
    for (size_t at = HomeOf(key);; at = (at + 1) & (FSlots.size() - 1)) {
      if (FSlots[at] == key) return true;
      if (FSlots[at] == kFree) return false;
    }
  }

 private:
  static constexpr uint64_t kFree = ~uint64_t{0};  // no triple: keys have 48 bits
  size_t HomeOf(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> FShift); }

  std::vector<uint64_t> FSlots;  // a power of two, at least twice the triples
  unsigned FShift = 0;           // 64 less the log2 of the slot count
};
