#pragma once
// The constant form of a built-in byte-string set, written out whole by the
// set generator: open addressing over one byte pool, no fill at start-up.
#include <cstdint>

#include "foundation/containers/ArrayDataStorage.h"
#include "foundation/text/Text.h"

// One place of the table: the upper half of the entry's hash, and where its
// bytes lie in the pool as offset << 8 | length; `at` 0 marks a free place.
struct TFixedSlot {
  uint32_t tag;
  uint32_t at;
};

// Filter flags: bit h >> 48 is set when some entry has hash h.
using TFixedFilterArr = TFlagArray<65536>;

// Constant data; safe to read across threads.
struct TFixedTable {
  const uint8_t* pool;  // readable at least fifteen bytes past the start of every text
                        // and seven past its end
  const TFixedSlot* slots;
  uint32_t mask;  // places - 1, a power of two less one; an entry sits at hash & mask or the free-less run after it
  const TFixedFilterArr* filter;
  const TLenArr* lenArr;
};

// Lower-case bytes of the text (the low byte of each code unit's image in
// GLOB_AdsLowerCaseTable), then zeros up to the next multiple of eight.
// `out` holds at least text.size() + 8 bytes.
void FixedTableFold(TextView text, uint8_t* out);

// Whether `text`, lower-cased, is one of the table's texts. Nothing is trimmed.
bool FixedTableExists(const TFixedTable& table, TextView text);
