#pragma once
// What every generated built-in set shares: the shape of its fixed data and
// the accessor that installs that data on the first look-up.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>

#include "foundation/containers/ArrayDataStorage.h"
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

// One set's accessor state: no storage and not filled until its first look-up.
// Safe across threads: the first look-ups fill under the lock, and `storage`
// is written before `filled` is set and never changes once it is.
struct TFixedSetState {
  TArrayDataStorage* storage = nullptr;  // never freed once filled
  std::atomic<bool> filled{false};
  std::mutex fillLock;
};

// Installs every bucket that has entries into a new storage, unless another
// thread did meanwhile. A fill that throws leaves the set unfilled, so the
// next call starts afresh.
void FillFixedSet(TFixedSetState& state, const TFixedSetLayout& layout);

// Fills the set on the first call, whatever `text` is, then asks it.
inline bool FixedSetExists(TFixedSetState& state, const TFixedSetLayout& layout, TextView text) {
  if (!state.filled.load(std::memory_order_acquire)) FillFixedSet(state, layout);
  return state.storage->Exists(text);
}

// The three-character filter: `sortedTriples` holds the distinct first three
// code units of the texts, each triple packed as c1 << 32 | c2 << 16 | c3.
bool FixedSetPrefixExists(std::span<const uint64_t> sortedTriples, char16_t c1, char16_t c2, char16_t c3);
