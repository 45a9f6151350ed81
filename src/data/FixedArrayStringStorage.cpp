/*
 * Fills the prefix filter's table by linear probing from each key's home slot.
 */
#include "data/FixedArrayStringStorage.h"

#include <algorithm>
#include <bit>

TPrefixTripleFilter::TPrefixTripleFilter(std::span<const uint64_t> sortedTriples) {
  // Three triples give 8 slots and shift 61; the minimum of 4 leaves free slots even without
  // triples.
  const uint64_t slots = std::max<uint64_t>(4, std::bit_ceil(uint64_t{2} * sortedTriples.size()));
  FShift = 64u - static_cast<unsigned>(std::countr_zero(slots));
  FSlots.assign(slots, kFree);
  for (const uint64_t key : sortedTriples) {
    size_t at = HomeOf(key);
    while (FSlots[at] != kFree && FSlots[at] != key) at = (at + 1) & (FSlots.size() - 1);
    FSlots[at] = key;
  }
}
