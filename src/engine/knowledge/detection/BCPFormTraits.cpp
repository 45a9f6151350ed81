#include "engine/knowledge/detection/BCPFormTraits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/text/FastStringCaseUtils.h"

// Eight units a step where the machine allows, with no test inside the loop:
// where every unit is ASCII only "A" to "Z" fold, and a text beyond ASCII,
// seldom met, is read again unit by unit.
TBCPFormTraits BCP_FormTraits(TextView text) {
#if defined(__SSE2__)
  if (text.size() >= 8) {
    const __m128i nonAsciiBits = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i beforeA = _mm_set1_epi16(u'A' - 1), afterZ = _mm_set1_epi16(u'Z' + 1);
    const __m128i bracket = _mm_set1_epi16(u'(');
    __m128i brackets = _mm_setzero_si128(), capitals = _mm_setzero_si128(), beyondAscii = _mm_setzero_si128();
    // The last block ends with the text, overlapping the one before: the
    // answers do not mind a unit seen twice.
    for (size_t i = 0; i < text.size(); i += 8) {
      const size_t at = i + 8 <= text.size() ? i : text.size() - 8;
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
      brackets = _mm_or_si128(brackets, _mm_cmpeq_epi16(block, bracket));
      capitals = _mm_or_si128(capitals, _mm_and_si128(_mm_cmpgt_epi16(block, beforeA), _mm_cmplt_epi16(block, afterZ)));
      beyondAscii = _mm_or_si128(beyondAscii, _mm_and_si128(block, nonAsciiBits));
    }
    TBCPFormTraits survey;
    survey.bracket = _mm_movemask_epi8(brackets) != 0;
    survey.lower = _mm_movemask_epi8(capitals) == 0;
    if (survey.lower && _mm_movemask_epi8(beyondAscii) != 0) survey.lower = IsAllLowerCase(text);
    return survey;
  }
#endif
  return {IsAllLowerCase(text), text.find(u'(') != TextView::npos};
}
