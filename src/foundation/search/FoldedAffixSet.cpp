/*
 * Files each affix as one bit in tables keyed by its folded edge units, then compares a text only
 * with the affixes whose bits survive that filter.
 */
#include "foundation/search/FoldedAffixSet.h"

#include <bit>
#include <stdexcept>

#include "foundation/search/FastStringSearchUtils.h"

TFoldedAffixSet::TFoldedAffixSet(TextList affixes, bool atEnd) : FAffixes(affixes), FAtEnd(atEnd) {
  if (affixes.size() > 64) throw std::length_error("TFoldedAffixSet holds 64 entries at most");
  for (size_t k = 0; k < affixes.size(); ++k) {
    const Text& affix = affixes[k];
    if (affix.empty()) continue;
    // Bit k stands for affixes[k], which caps the list at 64; MatchesOneOf turns the bit back into
    // k.
    const uint64_t bit = uint64_t{1} << k;
    const size_t n = affix.size();
    FByEdge[FoldLower(atEnd ? affix[n - 1] : affix[0]) & 63u] |= bit;
    if (n == 1) FSingleUnits |= bit;
    else FByNext[FoldLower(atEnd ? affix[n - 2] : affix[1]) & 63u] |= bit;
  }
}

bool TFoldedAffixSet::MatchesOneOf(TextView text, uint64_t candidates) const {
  // m & (m - 1) drops the lowest set bit: 0b1100 tries entry 2, then entry 3.
  for (uint64_t m = candidates; m != 0; m &= m - 1) {
    const Text& affix = FAffixes[static_cast<size_t>(std::countr_zero(m))];
    if (FAtEnd ? FastEndsText(affix, text) : FastStartsText(affix, text)) return true;
  }
  return false;
}
