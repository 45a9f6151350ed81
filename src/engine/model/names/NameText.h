#pragma once
// Small text edits of the name rules.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// Every occurrence of `oldText` (matching case, left to right, without overlap) replaced.
Text ReplaceAllExact(TextView text, TextView oldText, TextView newText);
// Each pair of blanks made one, in one pass: three blanks become two.
Text FoldBlankPairs(TextView text);
// The trimmed text, cut before an opening bracket that is never closed: a view into `text`.
TextView CutAtUnclosedBracketView(TextView text);
// Trimmed and lower-cased, the form in which terms are compared and claimed.
Text TermForm(TextView text);
// Whether `text` is its own term form already, as most terms a scan makes are:
// then it can be taken as it is.
bool IsOwnTermForm(TextView text);
// `text` with every `unit` replaced by `with`, written over `out` (its room kept).
void ReplaceUnitInto(Text& out, TextView text, char16_t unit, TextView with);
// Hands `take` each non-empty part of `text` between separators, as a view, `maxCount` at most.
template <typename TTake>
void ForEachPart(TextView text, char16_t sep, size_t maxCount, TTake take) {
  size_t start = 0;
  for (size_t count = 0; start <= text.size() && count < maxCount;) {
    size_t end = text.find(sep, start);
    if (end == TextView::npos) end = text.size();
    if (end > start) {
      take(text.substr(start, end - start));
      ++count;
    }
    start = end + 1;
  }
}
// The non-empty parts of `text` between separators, at most `maxCount`; a
// text without a separator is its own one part.
std::vector<Text> SplitParts(TextView text, char16_t sep, int32_t maxCount);
// The first of those parts, as views, as many as `parts` holds; answers how many.
size_t FirstParts(TextView text, char16_t sep, std::span<TextView> parts);
// The most words a text is split into.
inline constexpr int32_t kMaxSplitWords = 1024;
// `sub` is set and occurs in `text`, ignoring case.
bool Occurs(TextView sub, TextView text);
// Set and not an invalid search element.
bool IsUsableSearchElem(TextView elem);
void AddIfUsableSearchElem(TStringList& list, TextView elem);
// AddIfUsableSearchElem of `elem` offered right after `offered`, with nothing
// asked between: the same text again would meet the verdict it was just given
// in the rules' memo, and a list that ignores repeats takes nothing from it.
void AddIfUsableSearchElemAfter(TStringList& list, TextView offered, TextView elem);
