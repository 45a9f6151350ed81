#pragma once
// The constant form of a built-in byte-string set, written out whole by the
// set generator: cache-line buckets that hold most texts themselves, the rest
// over one byte pool, no fill at start-up.
#include <cstdint>

#include "foundation/containers/ArrayDataStorage.h"
#include "foundation/text/Text.h"

// One place of a bucket of the main table. A text of up to kFixedShortMax
// bytes below 0x80 is its own key (FixedShortKey), so that finding it reads
// the bucket alone. Any other text outside the wide table keeps its whole
// hash in k0 (less kFixedPassMarks) and kFixedLong | offset << 8 | length in
// k1, its bytes lying at that offset in the pool. A free place is all zero.
struct TFixedSlot {
  uint64_t k0;
  uint64_t k1;
};

// One cache line of places, taken from the first on. An entry whose home
// bucket is full sits in the next with a free place (wrapping), and every
// bucket it passed carries its pass mark (kFixedPassMarks).
struct alignas(64) TFixedBucket {
  TFixedSlot slots[kFixedBucketSlots];
};

// The wide table's: the key (FixedWideKey) of a text that FixedWideFits.
struct TFixedWideSlot {
  uint64_t k[4];
};
struct alignas(64) TFixedWideBucket {
  TFixedWideSlot slots[kFixedBucketSlots / 2];
};

// Filter flags of the texts the pool is read for: bit FixedTableFilterBit(h)
// is set when some such entry has hash h.
using TFixedFilterArr = TFlagArray<65536>;

// Constant data; safe to read across threads.
struct TFixedTable {
  const uint8_t* pool;  // readable at least fifteen bytes past the start of every text
                        // and seven past its end
  const TFixedBucket* buckets;
  uint32_t bucketCount;  // home of hash h: FixedTableBucketOf(h, bucketCount); some place is free
  const TFixedWideBucket* wideBuckets;
  uint32_t wideCount;  // the same, at least one bucket even when no text is wide
  const TFixedFilterArr* filter;
  const TLenArr* lenArr;
};

// Lower-case bytes of the text (the low byte of each code unit's image in
// GLOB_AdsLowerCaseTable), then zeros up to the next multiple of eight.
// `out` holds at least text.size() + 8 bytes.
void FixedTableFold(TextView text, uint8_t* out);

// Whether `text`, lower-cased, is one of the table's texts. Nothing is trimmed.
bool FixedTableExists(const TFixedTable& table, TextView text);
