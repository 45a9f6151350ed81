#include "engine/knowledge/items/UnitSurvey.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TUnitSurvey::TUnitSurvey(TextView text) {
#if defined(__SSE2__)
  constexpr size_t kCount = std::size(kSurveyed);
  constexpr size_t kBlock = 8;
  if (text.empty()) return;
  // A short text is padded with zeros, which match no surveyed unit; the last
  // block of a longer one overlaps the block before it.
  char16_t padded[kBlock] = {};
  const char16_t* data = text.data();
  size_t size = text.size();
  if (size < kBlock) {
    std::copy(text.begin(), text.end(), padded);
    data = padded;
    size = kBlock;
  }
  __m128i wanted[kCount];
  __m128i seen[kCount];
  for (size_t k = 0; k < kCount; ++k) {
    wanted[k] = _mm_set1_epi16(static_cast<short>(kSurveyed[k]));
    seen[k] = _mm_setzero_si128();
  }
  for (size_t i = 0;; i += kBlock) {
    const size_t at = std::min(i, size - kBlock);
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
    for (size_t k = 0; k < kCount; ++k) seen[k] = _mm_or_si128(seen[k], _mm_cmpeq_epi16(block, wanted[k]));
    if (at == size - kBlock) break;
  }
  for (size_t k = 0; k < kCount; ++k)
    if (_mm_movemask_epi8(seen[k]) != 0) FPresent |= uint32_t{1} << k;
#else
  for (char16_t c : text) FPresent |= Bit(c);
#endif
}
