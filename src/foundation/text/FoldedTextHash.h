#pragma once
// Hashing and equality for hash tables whose stored keys are already lower case
// (images in GLOB_LowerCaseTable). A query wrapped in FoldedQuery is folded while
// it is hashed and compared, so a look-up needs no lower-case copy of the query.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedOctet.h"
#include "foundation/text/Text.h"

struct FoldedQuery {
  TextView text;
};

namespace folded_text_detail {

constexpr uint32_t kSeed = 0x811C9DC5u;
constexpr uint32_t kPrime = 0x01000193u;

inline uint32_t MixPair(uint32_t h, uint32_t pair) {
  h = (h ^ pair) * kPrime;
  return h ^ (h >> 13);
}

// The final avalanche (MurmurHash3's fmix32).
inline uint32_t Avalanche(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// Two code units per step from `k` on, then the avalanche.
template <typename UnitOf>
inline uint32_t HashUnitsFrom(uint32_t h, size_t k, size_t length, UnitOf unitOf) {
  for (; k + 1 < length; k += 2)
    h = MixPair(h, static_cast<uint32_t>(unitOf(k)) | (static_cast<uint32_t>(unitOf(k + 1)) << 16));
  if (k < length) h = (h ^ unitOf(k)) * kPrime;
  return Avalanche(h);
}

inline uint32_t HashStored(TextView stored) {
  return HashUnitsFrom(kSeed ^ static_cast<uint32_t>(stored.size()), 0, stored.size(),
                       [&](size_t k) { return stored[k]; });
}

// As HashStored of the query's lower-case image. Where the units of a pair lie
// in memory as the pair holds them (little-endian), eight or four ASCII units
// are folded at once and mixed pair by pair. With kKeepImage the image is
// written to `image` on the way, for a caller that stores or compares it next.
// Always inlined: a call costs as much as hashing a short key.
template <bool kKeepImage>
[[gnu::always_inline]] inline uint32_t HashQueryImpl(TextView query, [[maybe_unused]] char16_t* image) {
  const auto foldedAt = [&](size_t k) {
    const char16_t folded = GLOB_LowerCaseTable[query[k]];
    if constexpr (kKeepImage) image[k] = folded;
    return folded;
  };
  uint32_t h = kSeed ^ static_cast<uint32_t>(query.size());
  size_t k = 0;
  if constexpr (std::endian::native == std::endian::little) {
#if defined(__SSE2__)
    // The folds of a block run side by side; only the pairs' mixes follow one another.
    char16_t octet[8];
    for (; k + 8 <= query.size(); k += 8) {
      char16_t* const folded = kKeepImage ? image + k : octet;
      if (!FoldAsciiOctet(query.data() + k, folded)) break;
      uint64_t low, high;
      std::memcpy(&low, folded, sizeof low);
      std::memcpy(&high, folded + 4, sizeof high);
      h = MixPair(h, static_cast<uint32_t>(low));
      h = MixPair(h, static_cast<uint32_t>(low >> 32));
      h = MixPair(h, static_cast<uint32_t>(high));
      h = MixPair(h, static_cast<uint32_t>(high >> 32));
    }
#endif
    for (; k + 4 <= query.size(); k += 4) {
      uint64_t word;
      std::memcpy(&word, query.data() + k, sizeof word);
      if (!FoldAsciiQuad(word)) break;
      if constexpr (kKeepImage) std::memcpy(image + k, &word, sizeof word);
      h = MixPair(h, static_cast<uint32_t>(word));
      h = MixPair(h, static_cast<uint32_t>(word >> 32));
    }
  }
  return HashUnitsFrom(h, k, query.size(), foldedAt);
}

inline uint32_t HashQuery(TextView query) { return HashQueryImpl<false>(query, nullptr); }

// HashQuery that also writes the query's lower-case image at `image` (room for its units).
inline uint32_t HashQueryKeepingImage(TextView query, char16_t* image) { return HashQueryImpl<true>(query, image); }

}  // namespace folded_text_detail

struct FoldedTextHash {
  using is_transparent = void;
  size_t operator()(TextView stored) const { return folded_text_detail::HashStored(stored); }
  size_t operator()(FoldedQuery query) const { return folded_text_detail::HashQuery(query.text); }
};

// True when `stored` is the lower-case image of `query`. From the end, where
// keys of one length mostly differ; eight ASCII units at a time where the
// build has SSE2, the first eight overlapping the step after them, else four.
inline bool IsFoldedImage(TextView stored, TextView query) {
  if (stored.size() != query.size()) return false;
  size_t k = stored.size();
#if defined(__SSE2__)
  while (k >= 8 || (k > 0 && stored.size() >= 8)) {
    const size_t at = k >= 8 ? k - 8 : 0;
    const folded_octet::TVerdict verdict = folded_octet::CompareImage(stored.data() + at, query.data() + at);
    if (verdict == folded_octet::TVerdict::BeyondAscii) break;
    if (verdict == folded_octet::TVerdict::Different) return false;
    k = at;
  }
#endif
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
