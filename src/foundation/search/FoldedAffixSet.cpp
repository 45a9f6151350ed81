#include "foundation/search/FoldedAffixSet.h"

#include <bit>
#include <stdexcept>

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

TFoldedAffixSet::TFoldedAffixSet(TextList affixes, bool atEnd) : FAffixes(affixes), FAtEnd(atEnd) {
  if (affixes.size() > 64) throw std::length_error("TFoldedAffixSet holds 64 entries at most");
  for (size_t k = 0; k < affixes.size(); ++k) {
    const Text& affix = affixes[k];
    if (affix.empty()) continue;
    const char16_t edge = FoldLower(atEnd ? affix.back() : affix.front());
    FByEdge[edge & 63u] |= uint64_t{1} << k;
  }
}

bool TFoldedAffixSet::Matches(TextView text) const {
  if (text.empty()) return false;
  const char16_t edge = FoldLower(FAtEnd ? text.back() : text.front());
  for (uint64_t m = FByEdge[edge & 63u]; m != 0; m &= m - 1) {
    const Text& affix = FAffixes[static_cast<size_t>(std::countr_zero(m))];
    if (FAtEnd ? FastEndsText(affix, text) : FastStartsText(affix, text)) return true;
  }
  return false;
}
