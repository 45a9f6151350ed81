/*
 * Filters, trims, replaces and tests texts by classes of code units. Most trimming ends in
 * StripEnds, which narrows a view without copying; the routines that return Text copy that view at
 * the end. The Into forms write to a caller's text so that its room can be reused. Sets of two or
 * more units are matched through TFoldedUnitSet, with the recently used ones kept per thread.
 * Affix routines share FirstAffix, where the order of the list decides.
 */
#include "foundation/text/TextShaping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedUnitSet.h"
#include "foundation/text/UnitScan.h"

namespace {


template <typename Keep>
void KeepWhereInto(TextView text, Text& result, Keep keep) {
  // The result is emptied before `text` is read, so `text` must not be a view of it.
  result.clear();
  result.reserve(text.size());
  for (char16_t c : text)
    if (keep(c)) result += c;
}

template <typename Keep>
Text KeepWhere(TextView text, Keep keep) {
  Text result;
  KeepWhereInto(text, result, keep);
  return result;
}

bool IsLetterOrNumber(char16_t c) { return IsLetter(c) || IsNumberChar(c); }

template <typename Keep>
void ReplaceWhereNotInto(TextView text, char16_t ch, Keep keep, Text& out) {
  // Units are replaced in place, one for one, so the length and all positions stay those of
  // `text`.
  out.assign(text);
  for (char16_t& c : out)
    if (!keep(c)) c = ch;
}

template <typename Keep>
Text ReplaceWhereNot(TextView text, char16_t ch, Keep keep) {
  Text result;
  ReplaceWhereNotInto(text, ch, keep, result);
  return result;
}

bool IsLetterPlusOrDot(char16_t c) { return IsLetter(c) || c == u'+' || c == u'.'; }
bool IsLetterDigitPlusOrDot(char16_t c) { return IsLetter(c) || IsNumberChar(c) || c == u'+' || c == u'.'; }
bool IsLetterDigitPlusOrMinus(char16_t c) { return IsLetter(c) || IsNumberChar(c) || c == u'+' || c == u'-'; }

// Strips code units that `strip` accepts from the start (unless `keepStart`)
// and from the end (unless `keepEnd`).
template <typename Strip>
TextView StripEnds(TextView text, bool keepStart, bool keepEnd, Strip strip) {
  // Each loop stops where the other end stands, so a text made up wholly of strippable units gives
  // an empty view and nothing outside it is read.
  size_t first = 0, last = text.size();
  if (!keepStart)
    while (first < last && strip(text[first])) ++first;
  if (!keepEnd)
    while (last > first && strip(text[last - 1])) --last;
  return text.substr(first, last - first);
}

template <typename InClass>
Text TrimToClass(TextView text, bool keepStart, bool plusStops, InClass inClass) {
  return Text(TrimToClassView(text, keepStart, plusStops, inClass));
}

// The matchers of the last few sets asked for: callers trim with a handful of
// fixed sets, each as long as a few dozen units, and building a matcher reads
// every unit through the table. One per thread: not safe across threads.
class TRecentMatchers {
 public:
  // The reference is good until a later miss reuses its slot, so callers must use it at once and
  // not keep it.
  const TFoldedUnitSet& Get(TextView chars) {
    for (TKept& kept : FKept) {
      // The compare is exact: the same units in another order or case take a slot of their own.
      if (kept.chars.size() == chars.size() &&
          std::memcmp(kept.chars.data(), chars.data(), chars.size() * sizeof(char16_t)) == 0)
        return kept.matcher;
    }
    TKept& kept = FKept[FNext];
    // Slots are reused in turn, whether or not they were hit lately.
    FNext = (FNext + 1) % FKept.size();
    kept.chars.assign(chars);
    // The matcher keeps a view of its units, so it is built on the slot's own copy, after that
    // copy was made. Built on `chars` it would point into the caller's text, which may be gone by
    // the next call.
    kept.matcher = TFoldedUnitSet(kept.chars);
    return kept.matcher;
  }

 private:
  struct TKept {
    Text chars;  // empty while unused: no set of one unit or none comes here
    TFoldedUnitSet matcher;
  };
  // The slots must stay where they are: a short Text holds its units inside itself, and moving it
  // would leave the matcher's view behind.
  std::array<TKept, 4> FKept;
  size_t FNext = 0;
};

thread_local TRecentMatchers t_recentMatchers;

// The first prefix (or suffix) of the list that begins (or ends) `text`,
// checking the single code unit at the edge before the full test.
template <bool FromEnd>
const Text* FirstAffix(TextView text, TextList affixes) {
  for (const Text& a : affixes) {
    // An empty affix would match any text and remove nothing. The size test also makes sure that
    // `text` has an edge unit to read below.
    if (a.empty() || a.size() > text.size()) continue;
    const bool edgeSame = FromEnd ? SameFoldedUnit(a.back(), text.back()) : SameFoldedUnit(a.front(), text.front());
    if (!edgeSame) continue;
    if (FromEnd ? FastEndsText(a, text) : FastStartsText(a, text)) return &a;
  }
  return nullptr;
}

template <bool FromEnd>
TextView WithoutAffixes(TextView text, TextList affixes) {
  // Affixes can be stacked, so the list is searched again from its start after each removal: "App
  // beta x64" with the suffixes "x64" and "beta" ends as "App". The number of passes is bounded at
  // 16.
  for (int pass = 0; pass < 16; ++pass) {
    const Text* hit = FirstAffix<FromEnd>(text, affixes);
    if (!hit) break;
    // Trimming brings the next affix to the edge. It happens only after a hit, so a text without
    // any listed affix comes back untrimmed.
    text = TrimmedView(FromEnd ? text.substr(0, text.size() - hit->size()) : text.substr(hit->size()));
  }
  return text;
}

template <typename Test>
bool AllOf(TextView text, Test test) {
  // An empty text fails, so IsAllDigits and IsAllLettersOrDigits are false for it.
  if (text.empty()) return false;
  for (char16_t c : text)
    if (!test(c)) return false;
  return true;
}

inline bool IsBit3264(char16_t a, char16_t b) { return (a == u'3' && b == u'2') || (a == u'6' && b == u'4'); }

}  // namespace

TextView TrimmedEndsView(TextView text) {
  // Everything up to U+0020 goes, control characters included. A no-break space, U+00A0, stays.
  return StripEnds(text, false, false, [](char16_t c) { return c <= 0x20; });
}

Text Trim(TextView text) { return Text(TrimmedView(text)); }

Text KeepUpperCaseLetters(TextView text) {
  // A letter counts as upper case when the table maps it to itself, which also keeps letters that
  // the table leaves unchanged for want of a case.
  return KeepWhere(text, [](char16_t c) { return IsLetter(c) && GLOB_UpperCaseTable[c] == c; });
}
Text KeepLettersAndDigits(TextView text) { return KeepWhere(text, IsLetterOrNumber); }
void KeepLettersAndDigitsInto(TextView text, Text& out) { KeepWhereInto(text, out, IsLetterOrNumber); }
Text KeepLettersAndPlus(TextView text) {
  return KeepWhere(text, [](char16_t c) { return IsLetter(c) || c == u'+'; });
}
// Digits are judged by IsLetterOrDigit here, by IsNumberChar in KeepLettersAndDigits; the two
// tests are not to be swapped unchecked.
bool IsAlphaNumOrPlus(char16_t c) { return IsLetterOrDigit(c) || c == u'+'; }
Text KeepAlphaNumAndPlus(TextView text) { return KeepWhere(text, IsAlphaNumOrPlus); }
void KeepAlphaNumAndPlusInto(TextView text, Text& out) { KeepWhereInto(text, out, IsAlphaNumOrPlus); }
Text KeepLettersPlusAndSpaces(TextView text) {
  return KeepWhere(text, [](char16_t c) { return IsLetter(c) || c == u'+' || c == u' '; });
}
Text KeepLetters(TextView text) { return KeepWhere(text, IsLetter); }

Text ReplaceNonLettersDigitsPlusDot(TextView text, char16_t ch) { return ReplaceWhereNot(text, ch, IsLetterDigitPlusOrDot); }

void ReplaceNonLettersDigitsPlusDotInto(TextView text, char16_t ch, Text& out) {
  ReplaceWhereNotInto(text, ch, IsLetterDigitPlusOrDot, out);
}
Text ReplaceNonLettersDigitsPlusMinus(TextView text, char16_t ch) { return ReplaceWhereNot(text, ch, IsLetterDigitPlusOrMinus); }

void ReplaceNonLettersDigitsPlusMinusInto(TextView text, char16_t ch, Text& out) {
  ReplaceWhereNotInto(text, ch, IsLetterDigitPlusOrMinus, out);
}
Text ReplaceNonLettersPlus(TextView text, char16_t ch) {
  return ReplaceWhereNot(text, ch, [](char16_t c) { return IsLetter(c) || c == u'+'; });
}
Text ReplaceNonLettersPlusDot(TextView text, char16_t ch) { return ReplaceWhereNot(text, ch, IsLetterPlusOrDot); }

void ReplaceNonLettersPlusDotInto(TextView text, char16_t ch, Text& out) {
  ReplaceWhereNotInto(text, ch, IsLetterPlusOrDot, out);
}

TextView StrippedToAlphaNum(TextView text) { return TrimToClassView(text, false, false, IsLetterOrDigit); }
TextView StrippedToAlphaNumPlus(TextView text) { return TrimToClassView(text, false, true, IsLetterOrDigit); }
TextView StrippedToLetters(TextView text) { return TrimToClassView(text, false, false, IsLetter); }

// A `pos` below 1 gives the whole text and one behind the end an empty view. The result points
// into `text` and must not outlive it.
TextView ViewFrom(TextView text, int32_t pos) {
  const size_t at = pos < 1 ? 0 : static_cast<size_t>(pos - 1);
  return at < text.size() ? text.substr(at) : TextView();
}

// Clamps as Copy does, but answers a view of `text` instead of a new text.
TextView CopyView(TextView text, int32_t pos, int32_t count) {
  if (pos < 1) pos = 1;
  if (count < 1 || static_cast<size_t>(pos) > text.size()) return TextView();
  return text.substr(static_cast<size_t>(pos) - 1, static_cast<size_t>(count));
}

// Cuts `text` down to `part` without a second buffer. A `part` that is not empty must be a view of
// `text` itself, since its place is found by subtracting the two addresses.
void KeepPart(Text& text, TextView part) {
  // An empty view may have no address inside `text`, so it is handled before the subtraction.
  if (part.empty()) {
    text.clear();
    return;
  }
  const auto lead = static_cast<size_t>(part.data() - text.data());
  // The tail goes first, while the offset still holds: for "  ab " and the part "ab", lead is 2,
  // the text shrinks to "  ab" and then loses its first two units.
  text.resize(lead + part.size());
  if (lead > 0) text.erase(0, lead);  // most parts keep the start
}

Text TrimToAlphaNumPlus(TextView text, bool keepStart) { return TrimToClass(text, keepStart, true, IsLetterOrDigit); }
Text TrimToLettersPlus(TextView text, bool keepStart) { return TrimToClass(text, keepStart, true, IsLetter); }
Text TrimToLetters(TextView text, bool keepStart) { return TrimToClass(text, keepStart, false, IsLetter); }
Text TrimToAlphaNum(TextView text, bool keepStart) { return TrimToClass(text, keepStart, false, IsLetterOrDigit); }
Text TrimToDigits(TextView text, bool keepStart) { return TrimToClass(text, keepStart, false, IsAsciiDigit); }

TextView TrimmedCharsFromEnds(TextView text, TextView chars, bool keepStart, bool keepEnd) {
  if (text.empty() || chars.empty()) return text;
  // One unit needs no matcher: a letter is compared ignoring case, any other unit exactly.
  if (chars.size() == 1) {
    const char16_t k = chars[0];
    if (IsLetter(k)) return StripEnds(text, keepStart, keepEnd, [k](char16_t c) { return SameFoldedUnit(c, k); });
    return StripEnds(text, keepStart, keepEnd, [k](char16_t c) { return c == k; });
  }
  // StripEnds works on a copy of the matcher whose view still points into the kept slot. Nothing
  // asks for another set before it returns, so the slot cannot change meanwhile.
  return StripEnds(text, keepStart, keepEnd, t_recentMatchers.Get(chars));
}

TextView TrimmedCharsFromEnds(TextView text, const TFoldedUnitSet& chars, bool keepStart, bool keepEnd) {
  // Small sets go through the other overload, so that a single unit is matched by the same rule
  // whichever way the set is passed.
  if (chars.Units().size() < 2) return TrimmedCharsFromEnds(text, chars.Units(), keepStart, keepEnd);
  return StripEnds(text, keepStart, keepEnd, chars);
}

TextView TrimmedBlanksAndBackslashes(TextView text) {
  // Built once, on the first call. The literal lives as long as the program, as the matcher's view
  // needs.
  static const TFoldedUnitSet kBlanksAndBackslashes(u" \\");
  return StripEnds(text, false, false, kBlanksAndBackslashes);
}

Text TrimCharsFromEnds(TextView text, TextView chars, bool keepStart, bool keepEnd) {
  return Text(TrimmedCharsFromEnds(text, chars, keepStart, keepEnd));
}

TextView TrimmedCharFromEnds(TextView text, char16_t ch, bool alsoBlanks) {
  return StripEnds(text, false, false,
                   [ch, alsoBlanks](char16_t c) { return SameFoldedUnit(c, ch) || (alsoBlanks && IsWhiteSpace(c)); });
}

Text TrimCharFromEnds(TextView text, char16_t ch, bool alsoBlanks) { return Text(TrimmedCharFromEnds(text, ch, alsoBlanks)); }

TextView WithoutPrefixes(TextView text, TextList prefixes) { return WithoutAffixes<false>(text, prefixes); }
Text RemovePrefixes(TextView text, TextList prefixes) { return Text(WithoutPrefixes(text, prefixes)); }
Text RemovePrefix(TextView text, TextView prefix) {
  // The array lasts until the return and the result is a copy, so no view of it remains. A
  // repeated prefix goes too: "re-re-x" without "re-" is "x".
  const Text one[] = {Text(prefix)};
  return RemovePrefixes(text, one);
}
TextView WithoutSuffixes(TextView text, TextList suffixes) { return WithoutAffixes<true>(text, suffixes); }
Text RemoveSuffixes(TextView text, TextList suffixes) { return Text(WithoutSuffixes(text, suffixes)); }
Text RemoveSuffix(TextView text, TextView suffix) {
  const Text one[] = {Text(suffix)};
  return RemoveSuffixes(text, one);
}

Text InsertSpaceBeforeSuffix(TextView text, TextList suffixes) {
  const Text* hit = FirstAffix<true>(text, suffixes);
  if (!hit) return Text(text);
  Text result(text.substr(0, text.size() - hit->size()));
  result += u' ';
  // The suffix is copied from `text`, not from the list, so it keeps its own case: "AppX64" with
  // the suffix "x64" gives "App X64".
  result += text.substr(text.size() - hit->size());
  return result;
}

Text ReplaceTextIgnoreCase(TextView text, TextView oldText, TextView newText) {
  Text result;
  ReplaceTextIgnoreCaseInto(text, oldText, newText, result);
  return result;
}

// `out` is emptied while `text` and `newText` are still to be read, so neither may be a view of
// it.
void ReplaceTextIgnoreCaseInto(TextView text, TextView oldText, TextView newText, Text& out) {
  // An empty `oldText` counts as not found and the text is copied unchanged.
  int32_t hit = oldText.empty() ? 0 : FastPosText(oldText, text, 1, 0);
  if (hit == 0) {
    out.assign(text);
    return;
  }
  out.clear();
  // Room for two replacements that lengthen the text; with more of them the string grows by
  // itself.
  out.reserve(text.size() + (newText.size() > oldText.size() ? 2 * (newText.size() - oldText.size()) : 0));
  int32_t from = 1;
  for (; hit > 0; hit = FastPosText(oldText, text, from, 0)) {
    out += text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(hit - from));
    out += newText;
    // The search goes on in the source behind the match, so inserted text is not searched: "aaaa"
    // with "aa" replaced by "a" gives "aa".
    from = hit + Length(oldText);
  }
  out += text.substr(std::min(text.size(), static_cast<size_t>(from - 1)));
}

Text ReplaceAnyText(TextView text, TextList patterns, TextView newText) {
  Text result(text);
  // Each pattern works on the result of the one before and so also sees text inserted earlier:
  // with the patterns "x" and "-" and the new text "--", "x" becomes "--" and then "----".
  for (const Text& p : patterns) result = ReplaceTextIgnoreCase(result, p, newText);
  return result;
}

Text ReplaceCharsOf(TextView text, TextView chars, char16_t newChar) {
  Text result(text);
  for (char16_t& c : result)
    for (char16_t k : chars)
      if (SameFoldedUnit(c, k)) {
        c = newChar;
        break;
      }
  return result;
}

Text XmlUnescape(TextView text) {
  // Without an ampersand there is no entity to decode, which spares such texts five searches.
  if (text.find(u'&') == TextView::npos) return Text(text);
  Text result = ReplaceTextIgnoreCase(text, u"&amp;", u"&");
  result = ReplaceTextIgnoreCase(result, u"&apos;", u"'");
  result = ReplaceTextIgnoreCase(result, u"&quot;", u"\"");
  result = ReplaceTextIgnoreCase(result, u"&lt;", u"<");
  return ReplaceTextIgnoreCase(result, u"&gt;", u">");
}

Text StripBitnessNumbers(TextView text) {
  Text scratch;
  const TextView stripped = StripBitnessNumbersView(text, scratch);
  // The view lies either in `text`, when nothing was removed, or is the whole of `scratch`, which
  // can then be moved out instead of copied.
  return stripped.data() == scratch.data() ? std::move(scratch) : Text(stripped);
}

TextView StripBitnessNumbersView(TextView text, Text& r) {
  // Most texts hold neither "32" nor "64": their second units are looked for a
  // block at a time, and such a text is answered as it is.
  constexpr TUnitSet<2> kSecondUnits({u'2', u'4'});
  // The search starts at 1 because the test also reads the unit before.
  const size_t pair = UnitScan::FirstWhere(kSecondUnits, text, 1, [text](size_t at) {
    return IsBit3264(text[at - 1], text[at]);
  });
  if (pair == TextView::npos) return text;
  // The caller's buffer is filled only from here on. The view returned below then depends on `r`,
  // not on `text`.
  r.assign(text);
  // 0-based: the pair is r[i-1], r[i]; the code unit after it is r[i+1].
  size_t i = 1;
  // A pair goes unless a letter or digit follows: "App32bit" keeps its number, "Win32/64" becomes
  // "Win/64" here. After a removal i stays, because the rest has moved down by two.
  while (i + 1 < r.size()) {
    if (IsBit3264(r[i - 1], r[i]) && !IsLetterOrDigit(r[i + 1]))
      r.erase(i - 1, 2);
    else
      ++i;
  }
  // The loop needs a unit behind the pair, so a pair at the very end is left to this line:
  // "Win/64" becomes "Win/".
  if (r.size() >= 2 && IsBit3264(r[r.size() - 2], r.back())) r.resize(r.size() - 2);
  return r;
}

Text UpperCaseFirstChar(TextView text) {
  Text result(text);
  if (!result.empty()) result[0] = GLOB_UpperCaseTable[result[0]];
  return result;
}

Text CapitalizeWords(TextView text) {
  Text result = UpperCaseFirstChar(text);
  // Only a space starts a new word: "foo-bar baz" becomes "Foo-bar Baz".
  for (size_t i = 2; i < result.size(); ++i)
    if (result[i - 1] == u' ') result[i] = GLOB_UpperCaseTable[result[i]];
  return result;
}

// Answers the first name that differs from `text` in case alone. A name equal to `text` is passed
// over, so a later spelling in the list can still win.
Text ApplyCaseFromArray(TextView text, TextList names) {
  for (const Text& name : names)
    if (name != text && FastSameText(name, text)) return name;
  return Text(text);
}

Text GetFirstWord(TextView text) { return Text(FirstWordView(text)); }

TextView FirstWordView(TextView text) {
  const TextView t = TrimmedView(text);
  // Only U+0020 ends the word; a tab inside it does not.
  const size_t blank = t.find(u' ');
  return blank == TextView::npos ? t : TrimmedView(t.substr(0, blank));
}

Text GetFirstWords(TextView text, int32_t count) {
  const TextView t = TrimmedView(text);
  const int32_t blank = FastPosText(u" ", t, 1, count <= 1 ? 0 : count - 1);
  // No blank found means that there are too few words to cut, so the whole trimmed text is the
  // answer.
  if (blank <= 0) return Text(t);
  return Trim(t.substr(0, static_cast<size_t>(blank - 1)));
}

Text GetLastWord(TextView text) {
  const Text t = Trim(text);
  const size_t blank = t.rfind(u' ');
  if (blank == Text::npos) return t;
  // The view points into the local `t`; Trim copies it before `t` ends.
  return Trim(TextView(t).substr(blank + 1));
}

bool IsAllLettersOrDigits(TextView text) { return AllOf(text, IsLetterOrDigit); }
// The test is IsNumberChar, not the IsAsciiDigit of TrimToDigits, so a pass here is no promise
// that StrToIntDef can read the text.
bool IsAllDigits(TextView text) { return AllOf(text, IsNumberChar); }

bool IsHexString(TextView text, bool allowSpaces) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool hex = IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    // An "x" is accepted as the first unit alone: "x1F" passes, "0x1F" does not.
    if (hex || (i == 0 && (c == u'x' || c == u'X')) || (allowSpaces && c == u' ')) continue;
    return false;
  }
  return true;
}

bool LooksLikeHexId(TextView text) {
  // The range leaves room for separators: a GUID of 32 digits and 4 hyphens has 36 units, 38 with
  // braces.
  if (text.size() < 16 || text.size() > 45) return false;
  for (char16_t c : text) {
    if (IsWhiteSpace(c) || IsControl(c)) return false;
    // Only letters are held to a-f. Digits, hyphens, braces and other signs pass, so this is a
    // guess by shape and not a check of the format.
    if (IsLetter(c)) {
      const char16_t lower = GLOB_LowerCaseTable[c];
      if (lower < u'a' || lower > u'f') return false;
    }
  }
  return true;
}
