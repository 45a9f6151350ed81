#pragma once
// Hashing and equality for hash tables whose stored keys are already lower case
// (images in GLOB_LowerCaseTable). A query wrapped in FoldedQuery is folded while
// it is hashed and compared, so a look-up needs no lower-case copy of the query.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

struct FoldedQuery {
  TextView text;
};

namespace folded_text_detail {

// Two code units per step, then a final avalanche (MurmurHash3's fmix32).
template <typename UnitOf>
inline uint32_t HashUnits(size_t length, UnitOf unitOf) {
  uint32_t h = 0x811C9DC5u ^ static_cast<uint32_t>(length);
  size_t k = 0;
  for (; k + 1 < length; k += 2) {
    uint32_t pair = static_cast<uint32_t>(unitOf(k)) | (static_cast<uint32_t>(unitOf(k + 1)) << 16);
    h = (h ^ pair) * 0x01000193u;
    h ^= h >> 13;
  }
  if (k < length) h = (h ^ unitOf(k)) * 0x01000193u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

}  // namespace folded_text_detail

struct FoldedTextHash {
  using is_transparent = void;
  size_t operator()(TextView stored) const {
    return folded_text_detail::HashUnits(stored.size(), [&](size_t k) { return stored[k]; });
  }
  size_t operator()(FoldedQuery query) const {
    TextView t = query.text;
    return folded_text_detail::HashUnits(t.size(), [&](size_t k) { return GLOB_LowerCaseTable[t[k]]; });
  }
};

// True when `stored` is the lower-case image of `query`. From the end, where
// keys of one length mostly differ; four ASCII units at a time.
inline bool IsFoldedImage(TextView stored, TextView query) {
  if (stored.size() != query.size()) return false;
  size_t k = stored.size();
  for (; k >= 4; k -= 4) {
    uint64_t folded, image;
    std::memcpy(&folded, query.data() + k - 4, sizeof folded);
    if (!FoldAsciiQuad(folded)) break;
    std::memcpy(&image, stored.data() + k - 4, sizeof image);
    if (folded != image) return false;
  }
  for (; k-- > 0;)
    if (stored[k] != GLOB_LowerCaseTable[query[k]]) return false;
  return true;
}

struct FoldedTextEqual {
  using is_transparent = void;
  bool operator()(TextView a, TextView b) const { return a == b; }
  bool operator()(FoldedQuery query, TextView stored) const { return IsFoldedImage(stored, query.text); }
  bool operator()(TextView stored, FoldedQuery query) const { return IsFoldedImage(stored, query.text); }
};
