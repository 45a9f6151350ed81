#pragma once
// What every generated built-in set shares: the shape of its fixed data and
// of its constant look-up table.
#include <cstdint>
#include <span>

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

// The three-character filter: `sortedTriples` holds the distinct first three
// code units of the texts, each triple packed as c1 << 32 | c2 << 16 | c3.
bool FixedSetPrefixExists(std::span<const uint64_t> sortedTriples, char16_t c1, char16_t c2, char16_t c3);
