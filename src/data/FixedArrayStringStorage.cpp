#include "data/FixedArrayStringStorage.h"

#include <algorithm>

void FillFixedSet(TFixedSetState& state, const TFixedSetLayout& layout) {
  std::lock_guard guard(state.fillLock);
  if (state.filled.load(std::memory_order_relaxed)) return;
  delete state.storage;  // what a failed fill left behind
  state.storage = nullptr;
  state.storage = new TArrayDataStorage(layout.hashArr, layout.lenArr);
  for (uint32_t b = 0; b < 256; ++b) {
    const std::span<const TBytes> bucket = layout.Bucket(static_cast<uint8_t>(b));
    if (!bucket.empty()) state.storage->AddData(bucket, static_cast<uint8_t>(b));
  }
  state.filled.store(true, std::memory_order_release);
}

bool FixedSetPrefixExists(std::span<const uint64_t> sortedTriples, char16_t c1, char16_t c2, char16_t c3) {
  const uint64_t key = uint64_t{GLOB_AdsLowerCaseTable[c1]} << 32 | uint64_t{GLOB_AdsLowerCaseTable[c2]} << 16 |
                       uint64_t{GLOB_AdsLowerCaseTable[c3]};
  return std::binary_search(sortedTriples.begin(), sortedTriples.end(), key);
}
