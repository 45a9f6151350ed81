/*
 * Cuts texts at separators and puts lists back together. SplitText and SplitTextViews share one
 * walk and differ in how they store a part; GetSplitPart repeats its rules for a single index. The
 * routines that take text after or before a separator get a 1-based position from NthOccurrence,
 * where 0 or less means no hit, and cut with Copy or CopyFrom.
 */
#include "foundation/text/SplitJoin.h"

#include <algorithm>

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Start of the (skip+1)-th occurrence of `sep`, occurrences counted without
// overlap; 0 when there is none.
int32_t NthOccurrence(TextView sep, TextView text, int32_t skip) {
  if (skip < 0) skip = 0;
  int32_t from = 1;
  for (;;) {
    const int32_t hit = FastPosText(sep, text, from, 0);
    if (hit <= 0 || skip == 0) return hit;
    --skip;
    // The search resumes behind the whole separator: "aa" is found in "aaaa" at 1 and 3, not at 2.
    // The sum is made in 64 bits so that it cannot wrap.
    from = ClampToInt32(int64_t{hit} + Length(sep));
  }
}

// The one walk of SplitText and SplitTextViews: `keep` takes each part and
// answers how many it holds.
template <class TKeep>
void ForEachSplitPart(char16_t sep, TextView text, bool skipBlank, bool trimSeparators, int32_t maxCount,
                      TKeep keep) {
  const char16_t folded = GLOB_LowerCaseTable[sep];
  auto isSep = [folded](char16_t c) { return GLOB_LowerCaseTable[c] == folded; };
  bool anySep = false;
  // This scan comes first because the closing take() would otherwise hand over a text without
  // separators as one whole part.
  for (char16_t c : text) anySep = anySep || isSep(c);
  if (!anySep) return;

  size_t start = 0;
  // Answers false once the list is full.
  auto take = [&](size_t end) {
    // Empty parts are dropped whatever the flags say: "a,,b" has two parts. A part that becomes
    // empty through the trimming below is dropped only with `skipBlank`.
    if (end == start) return true;
    TextView part = text.substr(start, end - start);
    // Blanks at the ends go together with the separators.
    if (trimSeparators) part = TrimmedCharFromEnds(part, sep, true);
    if (skipBlank && TrimmedView(part).empty()) return true;
    // The limit is tested after the part was stored, so a `maxCount` of 0 or less still lets one
    // part through.
    return keep(part) < static_cast<size_t>(std::max(maxCount, 0));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (!isSep(text[i])) continue;
    if (!take(i)) return;
    start = i + 1;
  }
  // The last part has no separator behind it. When the text ends in one, start equals the size and
  // take() drops the empty rest.
  take(text.size());
}

}  // namespace

TStringList SplitText(char16_t sep, TextView text, bool skipBlank, bool trimSeparators, int32_t maxCount) {
  TStringList result;
  ForEachSplitPart(sep, text, skipBlank, trimSeparators, maxCount, [&result](TextView part) {
    result.Add(Text(part));
    return static_cast<size_t>(result.Count());
  });
  return result;
}

// The views point into the storage of `text` and are valid only while that stays unchanged.
void SplitTextViews(char16_t sep, TextView text, bool skipBlank, bool trimSeparators, int32_t maxCount,
                    std::vector<TextView>& parts) {
  parts.clear();
  ForEachSplitPart(sep, text, skipBlank, trimSeparators, maxCount, [&parts](TextView part) {
    parts.push_back(part);
    return parts.size();
  });
}

// The part SplitText(sep, text, false, false, kMaxParts) would list at
// `index`, found without listing the others.
Text GetSplitPart(char16_t sep, TextView text, int32_t index) {
  constexpr int32_t kMaxParts = 1024;
  if (index < 0 || index >= kMaxParts) return Text();
  const char16_t folded = GLOB_LowerCaseTable[sep];
  auto isSep = [folded](char16_t c) { return GLOB_LowerCaseTable[c] == folded; };
  if (std::none_of(text.begin(), text.end(), isSep)) return Text();
  int32_t k = 0;
  size_t start = 0;
  // The index runs one past the last unit, so that the end of the text closes the last part as a
  // separator would.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !isSep(text[i])) continue;
    // k counts non-empty parts only, as the walk above does: in ",a,,b" index 0 is "a" and index 1
    // is "b".
    if (i > start && k++ == index) return Text(text.substr(start, i - start));
    start = i + 1;
  }
  return Text();
}

void SplitTextInto(char16_t sep, TextView text, bool skipBlank, bool trimParts, TStringList& dest) {
  // Parts are added behind what `dest` already holds. Trimming comes after the blank test, so
  // without `skipBlank` a part of blanks is added as an empty text.
  for (const Text& part : SplitText(sep, text, skipBlank, false, 1024)) dest.Add(trimParts ? Trim(part) : part);
}

Text JoinStrings(TextView separator, TextList list, int32_t maxCount) {
  if (list.empty()) return Text();
  if (list.size() == 1) return list[0];
  // A `maxCount` below 1 counts as 1.
  const size_t count = std::min(list.size(), static_cast<size_t>(std::max(maxCount, 1)));
  Text result;
  for (size_t i = 0; i < count; ++i) {
    result += list[i];
    // The test is against the whole list, not `count`: "a", "b", "c" joined by "," with a
    // `maxCount` of 2 give "a,b,".
    if (i + 1 < list.size()) result += separator;
  }
  return result;
}

Text ConcatTexts(std::initializer_list<TextView> parts) {
  size_t length = 0;
  for (const TextView part : parts) length += part.size();
  Text result;
  result.reserve(length);
  for (const TextView part : parts) result += part;
  return result;
}

// Each pair follows its second word: "a", "b", "c" add "a", "b", "a b", "c", "b c".
void AddWordsAndPairs(TStringList& dest, TextList words, bool addPairs) {
  for (size_t i = 0; i < words.size(); ++i) {
    dest.Add(words[i]);
    if (addPairs && i > 0) dest.Add(words[i - 1] + u' ' + words[i]);
  }
}

// An `n` of 0 gives the whole text and a negative one counts as 1. In "a,b,c" with `n` 2 the
// second comma is at 4, so the copy starts at 5 and gives "c".
Text GetTextAfterNth(TextView sep, TextView text, int32_t n) {
  if (n == 0) return Text(text);
  if (n < 0) n = 1;
  const int32_t p = NthOccurrence(sep, text, n - 1);
  if (p <= 0) return Text();
  return CopyFrom(text, p + Length(sep));
}

Text GetTextAfterNthSep(TextView text, TextView sep, int32_t sepLen, int32_t skip) {
  const int32_t p = NthOccurrence(sep, text, skip);
  if (p <= 0) return Text();
  // The caller's `sepLen` decides where the copy starts, not the real length of `sep`: 0 keeps the
  // separator in the result.
  return CopyFrom(text, ClampToInt32(int64_t{p} + sepLen));
}

Text GetTextUpToNthSep(TextView text, TextView sep, int32_t extra, int32_t skip) {
  const int32_t p = NthOccurrence(sep, text, skip);
  if (p <= 0) return Text();
  // `extra` is added to the position of the separator's first unit. For "a=b" cut at "=", -1 gives
  // "a" and 0 gives "a=".
  return Copy(text, 1, ClampToInt32(int64_t{p} + extra));
}

// The earliest hit in the text wins, whatever the order of the markers. A marker at position 1
// leaves an empty text.
Text CutAtFirstOfAny(TextView text, TextList markers) {
  int32_t first = 0;
  for (const Text& m : markers) {
    const int32_t p = FastPosText(m, text, 1, 0);
    if (p > 0 && (first == 0 || p < first)) first = p;
  }
  return first == 0 ? Text(text) : Copy(text, 1, first - 1);
}

// The tag may be given with or without its angle brackets. The opening tag is searched as the
// exact "<tag>", so one with attributes is not found.
Text GetXmlTagText(TextView xml, TextView tag) {
  const Text t = TrimCharsFromEnds(tag, u" <>", false, false);
  if (t.empty()) return Text();
  const int32_t a = FastPosText(u"<" + t + u">", xml, 1, 0);
  if (a <= 0) return Text();
  int32_t b = FastPosText(u"</" + t + u">", xml, a + 1, 0);
  // Without the matching end tag, the content runs to the nearest end tag of another name.
  if (b <= 0) b = FastPosText(u"</", xml, a + 1, 0);
  if (b <= 0) return Text();
  // The 2 stands for "<" and ">". In "<a>x</a>" the tag is at 1, the content at 4 and the end tag
  // at 5, so one unit is copied.
  const int64_t contentStart = int64_t{a} + Length(t) + 2;
  return Trim(Copy(xml, ClampToInt32(contentStart), ClampToInt32(b - contentStart)));
}

// Of entries equally short the first is kept; when none reaches `minLen` the answer is empty.
Text GetShortestEntry(TextList list, int32_t minLen) {
  const Text* best = nullptr;
  for (const Text& entry : list)
    if (Length(entry) >= minLen && (!best || entry.size() < best->size())) best = &entry;
  return best ? *best : Text();
}
