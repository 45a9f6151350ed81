#include "engine/knowledge/items/UnitAnchoredSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/UnitScan.h"

namespace {

// Whether the window at 0-based `start` holds `pattern`, its anchor known to match.
bool WindowMatches(TextView pattern, size_t anchor, TextView text, size_t start) {
  // The unit after the anchor is tested inline: most windows fail there.
  if (anchor + 1 < pattern.size() && FoldLower(text[start + anchor + 1]) != FoldLower(pattern[anchor + 1]))
    return false;
  return FastStartsText(pattern, text.substr(start));
}

}  // namespace

bool PatternAt(const TUnitPattern& pattern, TextView text, size_t start) {
  return start <= text.size() && text.size() - start >= pattern.text.size() &&
         WindowMatches(pattern.text, pattern.anchor, text, start);
}

size_t NextUnit(TextView text, char16_t unit, size_t from) {
  return UnitScan::Next(TUnitSet<1>({unit}), text, from);
}

int32_t PosByUnit(const TUnitPattern& pattern, TextView text, int32_t from) {
  const TextView sub = pattern.text;
  const size_t anchor = pattern.anchor;
  if (anchor == TextView::npos) return FastPosText(sub, text, from);
  const size_t start = from < 1 ? 0 : static_cast<size_t>(from - 1);
  if (text.empty() || start > text.size() || text.size() - start < sub.size()) return 0;
  const char16_t unit = sub[anchor];
  if (sub.size() == 1) {
    const size_t at = NextUnit(text, unit, start);
    return at == TextView::npos ? 0 : static_cast<int32_t>(at + 1);
  }
  const size_t last = text.size() - sub.size();  // the last window start
  size_t i = start + anchor;  // windows from `start` have their anchor here or later
#if defined(__SSE2__)
  // Every anchor unit of a block in turn, without going back to the block.
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
  for (; i + 8 <= text.size(); i += 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted))); mask != 0;
         mask &= mask - 1, mask &= mask - 1) {
      const size_t k = i + static_cast<size_t>(__builtin_ctz(mask)) / 2;
      if (k - anchor > last) return 0;
      if (WindowMatches(sub, anchor, text, k - anchor)) return static_cast<int32_t>(k - anchor + 1);
    }
  }
#endif
  for (; i < text.size() && i - anchor <= last; ++i)
    if (text[i] == unit && WindowMatches(sub, anchor, text, i - anchor)) return static_cast<int32_t>(i - anchor + 1);
  return 0;
}
