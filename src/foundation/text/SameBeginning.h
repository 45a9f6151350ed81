#pragma once
// How many code units two texts begin with alike, sixteen units a step where
// the processor compares eight at once, four otherwise: the stores that hold a
// text as what it adds to one before it compare texts that run long and share
// most of their beginning. Pure: safe across threads.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/text/Text.h"

inline size_t SameBeginningLength(TextView a, TextView b) {
  const size_t most = std::min(a.size(), b.size());
  const char16_t* const x = a.data();
  const char16_t* const y = b.data();
  size_t same = 0;
#if defined(__SSE2__)
  // A mask bit per byte: two per unit, set where the units are equal.
  for (; same + 16 <= most; same += 16) {
    const auto load = [](const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const auto low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(load(x + same), load(y + same))));
    const auto high = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(load(x + same + 8), load(y + same + 8))));
    const uint32_t equal = low | (high << 16);
    if (equal != UINT32_MAX) return same + static_cast<size_t>(std::countr_one(equal)) / 2;
  }
#endif
  for (; same + 4 <= most; same += 4) {
    uint64_t p;
    uint64_t q;
    std::memcpy(&p, x + same, sizeof p);
    std::memcpy(&q, y + same, sizeof q);
    if (p == q) continue;
    if constexpr (std::endian::native == std::endian::little) return same + static_cast<size_t>(std::countr_zero(p ^ q)) / 16;
    break;
  }
  while (same < most && x[same] == y[same]) ++same;
  return same;
}
