#include "foundation/search/FastStringRemove.h"

#include "foundation/containers/StringList.h"

namespace FastStringRemove {

Text TQuickPosSearch::Process(TextView str) const {
  if (str.empty()) return Text();
  if (Length(str) < FTerms.MinLen()) return Text(str);
  const size_t n = str.size();
  Text result;
  size_t copiedUpTo = 0;
  size_t i = 0;
  while ((i = FTerms.NextCandidate(str, i)) < n) {
    const Text* term = FTerms.MatchAt(str, i);
    if (!term) {
      ++i;
      continue;
    }
    result.append(str.substr(copiedUpTo, i - copiedUpTo));
    i += term->size();
    copiedUpTo = i;
  }
  result.append(str.substr(copiedUpTo));
  return result;
}

}  // namespace FastStringRemove

TFastStringRemove::TFastStringRemove(TextList terms) {
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(TDuplicates::dupIgnore);
  for (const Text& term : terms)
    if (!term.empty()) sorted.Add(term);
  FEngine = std::make_unique<FastStringRemove::TQuickPosSearch>(TextList(sorted.Strings()));
}
