#include "engine/knowledge/detection/BCPTextSurvey.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/text/FastStringCaseUtils.h"

// Eight units a step where they are ASCII and the machine allows: there only
// "A" to "Z" fold.
TBCPTextSurvey BCP_SurveyText(TextView text) {
  TBCPTextSurvey survey;
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i nonAsciiBits = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i beforeA = _mm_set1_epi16(u'A' - 1), afterZ = _mm_set1_epi16(u'Z' + 1);
  const __m128i bracket = _mm_set1_epi16(u'(');
  __m128i brackets = _mm_setzero_si128();
  // The last block ends with the text, overlapping the one before: the answers
  // do not mind a unit seen twice.
  for (; i < text.size() && text.size() >= 8; i += 8) {
    const size_t at = i + 8 <= text.size() ? i : text.size() - 8;
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    brackets = _mm_or_si128(brackets, _mm_cmpeq_epi16(block, bracket));
    if (!survey.lower) continue;
    if (_mm_movemask_epi8(_mm_and_si128(block, nonAsciiBits)) != 0) {
      survey.lower = IsAllLowerCase(text.substr(at, 8));
      continue;
    }
    const __m128i upper = _mm_and_si128(_mm_cmpgt_epi16(block, beforeA), _mm_cmplt_epi16(block, afterZ));
    survey.lower = _mm_movemask_epi8(upper) == 0;
  }
  survey.bracket = _mm_movemask_epi8(brackets) != 0;
  if (i >= text.size()) return survey;
#endif
  const TextView rest = text.substr(i);
  survey.lower = survey.lower && IsAllLowerCase(rest);
  survey.bracket = survey.bracket || rest.find(u'(') != TextView::npos;
  return survey;
}
