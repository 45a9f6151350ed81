#include "engine/model/names/NameText.h"

#include "engine/knowledge/names/InvalidSearchElem.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

Text ReplaceAllExact(TextView text, TextView oldText, TextView newText) {
  if (oldText.empty()) return Text(text);
  Text result;
  size_t from = 0;
  for (size_t hit = text.find(oldText); hit != TextView::npos; hit = text.find(oldText, from)) {
    result += text.substr(from, hit - from);
    result += newText;
    from = hit + oldText.size();
  }
  result += text.substr(from);
  return result;
}

Text FoldBlankPairs(TextView text) { return ReplaceAllExact(text, u"  ", u" "); }

Text TermForm(TextView text) { return FastTrimLowerCase(text); }

std::vector<Text> SplitParts(TextView text, char16_t sep, int32_t maxCount) {
  std::vector<Text> parts;
  size_t start = 0;
  while (start <= text.size() && static_cast<int32_t>(parts.size()) < maxCount) {
    size_t end = text.find(sep, start);
    if (end == TextView::npos) end = text.size();
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

TextView CutAtUnclosedBracketView(TextView text) {
  const TextView trimmed = TrimmedView(text);
  const size_t open = trimmed.find(u'(');
  if (open == TextView::npos || trimmed.find(u')', open) != TextView::npos) return trimmed;
  return TrimmedView(trimmed.substr(0, open));
}

bool Occurs(TextView sub, TextView text) { return !sub.empty() && FastContainsText(sub, text); }

bool IsUsableSearchElem(TextView elem) { return !elem.empty() && !IsInvalidSearchElem(elem); }

// Copied only when it goes in: a sorted list often holds the text already.
void AddIfUsableSearchElem(TStringList& list, const Text& elem) {
  if (IsUsableSearchElem(elem)) list.AddCopy(elem);
}

void AddIfUsableSearchElemAfter(TStringList& list, TextView offered, TextView elem) {
  const bool repeatsIgnored = list.Sorted() && list.Duplicates() == TDuplicates::dupIgnore;
  if (elem == offered && repeatsIgnored) return;
  if (IsUsableSearchElem(elem)) list.AddCopy(elem);
}
