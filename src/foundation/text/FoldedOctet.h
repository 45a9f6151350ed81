#pragma once
// Eight UTF-16 units compared ignoring case in one step where the build has
// SSE2: the texts compared most are long ASCII paths and names, whose units
// differ, where they do, mostly as a letter in its other case. A block with a
// unit above ASCII is left to the caller, which folds it through the case
// table. Pure: safe across threads.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace folded_octet {

inline __m128i Load(const char16_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

inline bool AllSame(__m128i x, __m128i y) { return _mm_movemask_epi8(_mm_cmpeq_epi16(x, y)) == 0xFFFF; }

// Every lane below 0x80.
inline bool IsAscii(__m128i v) {
  return AllSame(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128());
}

enum class TVerdict { Same, Different, BeyondAscii };

// Are the eight units at `a` and `b` the same but for case? Units that differ
// pass as a pair of ASCII letters, which only bit 5 sets apart; any other
// difference fails unless a unit of it is beyond ASCII.
inline TVerdict CompareFolded(const char16_t* a, const char16_t* b) {
  const __m128i x = Load(a), y = Load(b);
  const __m128i same = _mm_cmpeq_epi16(x, y);
  if (_mm_movemask_epi8(same) == 0xFFFF) return TVerdict::Same;
  const __m128i caseBit = _mm_set1_epi16(0x20);
  const __m128i lower = _mm_or_si128(x, caseBit);
  const __m128i letter = _mm_and_si128(_mm_cmpgt_epi16(lower, _mm_set1_epi16('a' - 1)),
                                       _mm_cmpgt_epi16(_mm_set1_epi16('z' + 1), lower));
  const __m128i casePair = _mm_and_si128(_mm_cmpeq_epi16(_mm_xor_si128(x, y), caseBit), letter);
  if (_mm_movemask_epi8(_mm_or_si128(same, casePair)) == 0xFFFF) return TVerdict::Same;
  return IsAscii(_mm_or_si128(x, y)) ? TVerdict::Different : TVerdict::BeyondAscii;
}

// Are the eight units at `image` the lower-case image of those at `query`?
// Lowering ASCII sets bit 5 of 'A' to 'Z' and changes nothing else; a lane
// beyond ASCII fails the one compare and is told apart only then.
inline TVerdict CompareImage(const char16_t* image, const char16_t* query) {
  const __m128i q = Load(query);
  // 'A' to 'Z' moved to the bottom of the signed range, so one compare finds them.
  const __m128i upper = _mm_cmplt_epi16(_mm_add_epi16(q, _mm_set1_epi16(static_cast<short>(0x8000 - 'A'))),
                                        _mm_set1_epi16(static_cast<short>(0x8000 + 26)));
  const __m128i folded = _mm_or_si128(q, _mm_and_si128(upper, _mm_set1_epi16(0x20)));
  const __m128i ascii =
      _mm_cmpeq_epi16(_mm_and_si128(q, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128());
  if (_mm_movemask_epi8(_mm_and_si128(ascii, _mm_cmpeq_epi16(folded, Load(image)))) == 0xFFFF) return TVerdict::Same;
  return IsAscii(q) ? TVerdict::Different : TVerdict::BeyondAscii;
}

}  // namespace folded_octet
#endif
