/*
 * Tells whether a member begins a text by probing a hash map with the text's beginnings, one per
 * distinct member length, shortest first. Two parallel vectors hold those lengths and a bit mask
 * of last units that spares probes. Beside a list, the set is refilled when sizes differ, before
 * both take a text.
 */
#include "foundation/containers/FoldedPrefixSet.h"

#include <algorithm>
#include <cstddef>

#include "foundation/text/FastStringCaseUtils.h"

namespace {

// Needs a non-empty text. Units can share a bit: 'a' (97) and '!' (33) both give bit 33, so a
// match still needs the map.
uint64_t LastUnitBit(TextView text) { return uint64_t{1} << (FoldLower(text.back()) & 63u); }

}  // namespace

void TFoldedPrefixSet::Add(TextView text) {
  if (text.empty()) return;
  FMembers.Set(text, TextView());
  const auto at = std::lower_bound(FLengths.begin(), FLengths.end(), text.size());
  const auto place = static_cast<size_t>(at - FLengths.begin());
  if (at == FLengths.end() || *at != text.size()) {
    FLengths.insert(at, text.size());
    FLastUnits.insert(FLastUnits.begin() + static_cast<std::ptrdiff_t>(place), 0);
  }
  FLastUnits[place] |= LastUnitBit(text);
}

bool TFoldedPrefixSet::HasMemberBeginning(TextView text) const {
  for (size_t k = 0; k < FLengths.size(); ++k) {
    const size_t length = FLengths[k];
    // Lengths ascend, so no later one fits; an empty text stops here.
    if (length > text.size()) return false;
    const TextView beginning = text.substr(0, length);
    if ((FLastUnits[k] & LastUnitBit(beginning)) != 0 && FMembers.Contains(beginning)) return true;
  }
  return false;
}

void TFoldedPrefixSet::Clear() {
  FMembers.Clear();
  FLengths.clear();
  FLastUnits.clear();
}

void TFoldedPrefixSet::Follow(const TStringList& list) {
  if (Size() == static_cast<size_t>(list.Count())) return;
  Clear();
  for (const Text& text : list) Add(text);
}

void TFoldedPrefixSet::AddAlongWith(TStringList& list, TextView text) {
  Follow(list);
  // A sorted list that ignores case and duplicates already holds a member's
  // equal: most texts come again, and a search of a large list costs more.
  if (list.Sorted() && !list.CaseSensitive() && list.Duplicates() == TDuplicates::dupIgnore && Contains(text)) return;
  const int32_t before = list.Count();
  list.Add(Text(text));
  // An unchanged count means the list did not take the text.
  if (list.Count() != before) Add(text);
}
