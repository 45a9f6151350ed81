/*
 * Text helpers that keep no state of their own. Functions answering Text hand out a copy, while
 * those answering or filling TextView point into the caller's text, which must outlive the result.
 * Both splitting functions run on ForEachPart, so they skip empty parts alike.
 */
#include "engine/model/names/NameText.h"

#include <algorithm>

#include "engine/knowledge/names/InvalidSearchElem.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

Text ReplaceAllExact(TextView text, TextView oldText, TextView newText) {
  // An empty `oldText` would be found at the same place forever, and the loop would not end.
  if (oldText.empty()) return Text(text);
  Text result;
  size_t from = 0;
  for (size_t hit = text.find(oldText); hit != TextView::npos; hit = text.find(oldText, from)) {
    result += text.substr(from, hit - from);
    result += newText;
    // The search goes on behind the hit in the source, so inserted text is not searched again.
    from = hit + oldText.size();
  }
  result += text.substr(from);
  return result;
}

Text FoldBlankPairs(TextView text) { return ReplaceAllExact(text, u"  ", u" "); }

Text TermForm(TextView text) { return FastTrimLowerCase(text); }

// Trimming only takes units away, so equal lengths mean nothing was trimmed.
bool IsOwnTermForm(TextView text) { return FastTrimmedView(text).size() == text.size() && IsAllLowerCase(text); }

std::vector<Text> SplitParts(TextView text, char16_t sep, int32_t maxCount) {
  std::vector<Text> parts;
  // A negative count becomes 0 here; cast directly to size_t it would turn into a huge limit.
  ForEachPart(text, sep, static_cast<size_t>(std::max(maxCount, 0)),
              [&parts](TextView part) { parts.emplace_back(part); });
  return parts;
}

size_t FirstParts(TextView text, char16_t sep, std::span<TextView> parts) {
  size_t count = 0;
  // The span's size is the limit, which keeps `count` inside `parts`.
  ForEachPart(text, sep, parts.size(), [&](TextView part) { parts[count++] = part; });
  return count;
}

TextView CutAtUnclosedBracketView(TextView text) {
  const TextView trimmed = TrimmedView(text);
  const size_t open = trimmed.find(u'(');
  // Only a closing bracket behind the opening one counts: "Foo (beta" gives "Foo", "Foo (beta)"
  // stays whole.
  if (open == TextView::npos || trimmed.find(u')', open) != TextView::npos) return trimmed;
  return TrimmedView(trimmed.substr(0, open));
}

bool Occurs(TextView sub, TextView text) { return !sub.empty() && FastContainsText(sub, text); }

// A joint of one unit or none, the common cases, is a copy and a pass: no unit is appended one by one.
void ReplaceUnitInto(Text& out, TextView text, char16_t unit, TextView with) {
  if (with.size() == 1) {
    out.assign(text);
    std::replace(out.begin(), out.end(), unit, with.front());
    return;
  }
  if (with.empty()) {
    // Sized for the case that nothing is dropped, then shortened to what was copied.
    out.resize(text.size());
    out.resize(static_cast<size_t>(std::remove_copy(text.begin(), text.end(), out.begin(), unit) - out.begin()));
    return;
  }
  out.clear();
  // `with` has at least two units here, so this is room enough even if each unit is replaced.
  out.reserve(text.size() * with.size());
  for (const char16_t c : text) {
    if (c == unit)
      out.append(with);
    else
      out.push_back(c);
  }
}

bool IsUsableSearchElem(TextView elem) { return !elem.empty() && !IsInvalidSearchElem(elem); }

// Copied only when it goes in: a sorted list often holds the text already.
void AddIfUsableSearchElem(TStringList& list, TextView elem) {
  if (IsUsableSearchElem(elem)) list.AddCopy(elem);
}

void AddIfUsableSearchElemAfter(TStringList& list, TextView offered, TextView elem) {
  // Both settings matter: a list that is unsorted or keeps repeats must still receive the second
  // copy.
  const bool repeatsIgnored = list.Sorted() && list.Duplicates() == TDuplicates::dupIgnore;
  if (elem == offered && repeatsIgnored) return;
  if (IsUsableSearchElem(elem)) list.AddCopy(elem);
}
