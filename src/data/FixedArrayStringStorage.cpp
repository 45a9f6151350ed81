#include "data/FixedArrayStringStorage.h"

#include <algorithm>

bool FixedSetPrefixExists(std::span<const uint64_t> sortedTriples, char16_t c1, char16_t c2, char16_t c3) {
  const uint64_t key = uint64_t{GLOB_AdsLowerCaseTable[c1]} << 32 | uint64_t{GLOB_AdsLowerCaseTable[c2]} << 16 |
                       uint64_t{GLOB_AdsLowerCaseTable[c3]};
  return std::binary_search(sortedTriples.begin(), sortedTriples.end(), key);
}
