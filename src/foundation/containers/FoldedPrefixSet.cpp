#include "foundation/containers/FoldedPrefixSet.h"

#include <algorithm>

void TFoldedPrefixSet::Add(TextView text) {
  if (text.empty()) return;
  FMembers.Set(text, TextView());
  const auto at = std::lower_bound(FLengths.begin(), FLengths.end(), text.size());
  if (at == FLengths.end() || *at != text.size()) FLengths.insert(at, text.size());
}

bool TFoldedPrefixSet::HasMemberBeginning(TextView text) const {
  for (const size_t length : FLengths) {
    if (length > text.size()) return false;
    if (FMembers.Contains(text.substr(0, length))) return true;
  }
  return false;
}

void TFoldedPrefixSet::Clear() {
  FMembers.Clear();
  FLengths.clear();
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
  if (list.Count() != before) Add(text);
}
