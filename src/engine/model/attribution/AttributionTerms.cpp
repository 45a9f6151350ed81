/*
 * Turns raw item data, such as a path or a file-association name, into a search term.
 * GetAppNameFromDataInto copies the stretch between StartOfTerm and EndOfTerm, and the Cut
 * routines then shorten that copy in place. The prefetch and icon-cache cuts come before the name
 * cuts because they recognise their items by the full path. IsCamelCaseTerm and
 * InsertSpacesAtCaseChangesInto serve a further search by the term's spaced form.
 */
#include "engine/model/attribution/AttributionTerms.h"

#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/TrimWhile.h"

namespace {

constexpr int32_t kShortestDataTerm = 3;
// "c:\Windows\Prefetch\" takes up 20 characters, so the file name starts at 21.
constexpr int32_t kPrefetchNameStart = 21;
constexpr int32_t kPrefetchHashAfter = 8;
constexpr int32_t kShortestCamelCaseTerm = 5;

// 1-based positions: a position outside the text answers as no character.
bool LetterOrDigitAt(TextView text, int32_t pos) { return IsLetterOrDigit(CharAt(text, pos)); }
bool NumberAt(TextView text, int32_t pos) { return IsNumberChar(CharAt(text, pos)); }

// The cuts below shrink the term to views of itself: a term is read for every
// item offered, and its one copy is the first cut out of the data.
TextView StripNonLetterOrDigitEnd(TextView text) {
  size_t end = text.size();
  while (end > 0 && !IsLetterOrDigit(text[end - 1])) --end;
  return text.substr(0, end);
}

TextView TrimBlanksAndDots(TextView text) {
  return TrimWhileView(text, [](char16_t c) { return c == u' ' || c == u'.'; });
}

// The 1-based start of the term: a letter or digit, a "{" before one, or a "%" before a letter.
// Without such a start it stops at the last position but one, which the caller then rejects as too
// short.
int32_t StartOfTerm(TextView d) {
  const int32_t n = Length(d);
  int32_t s = 1;
  while (s + 1 < n) {
    const char16_t c = CharAt(d, s);
    if (IsLetterOrDigit(c) || (c == u'{' && LetterOrDigitAt(d, s + 1)) ||
        (c == u'%' && IsLetter(CharAt(d, s + 1))))
      break;
    ++s;
  }
  return s;
}

int32_t EndOfTerm(TextView d, int32_t s) {
  int32_t e = Length(d);
  // The term keeps at least four characters even when they are junk: "ab..--" with s = 1 ends at
  // 4, as "ab..".
  while (e > s + 3) {
    const char16_t c = CharAt(d, e);
    if ((c == u'}' && LetterOrDigitAt(d, e - 1)) || (c == u'\\' && !IsWhiteSpace(CharAt(d, e - 1))) ||
        IsLetterOrDigit(c) || c == u'+' || c == u')')
      break;
    --e;
  }
  return e;
}

// A drive path of a file loses its trailing junk and an icon index (",0").
bool CutFilePathEnd(Text& r) {
  if (CharAt(r, 1) == u'"' || CharAt(r, 2) != u':' || CharAt(r, 3) != u'\\' || r.back() == u'\\') return true;
  KeepPart(r, StripNonLetterOrDigitEnd(r));
  if (Length(r) < kShortestDataTerm) return false;
  const char16_t beforeLast = CharAt(r, Length(r) - 1);
  // "C:\App\foo.dll,0" becomes "C:\App\foo.dll". This cut can leave fewer than three characters
  // ("C:\,0" becomes "C"), which is why the caller tests the length again.
  if (beforeLast == u',' || beforeLast == u'.') KeepPart(r, StripNonLetterOrDigitEnd(CopyView(r, 1, Length(r) - 2)));
  return true;
}

void CutPrefetchName(Text& r) {
  const int32_t l = Length(r);
  // The two character tests spare most texts the full comparison.
  if (l <= 20 || CharAt(r, 3) != u'\\' || CharAt(r, 20) != u'\\' || !FastStartsText(u"c:\\Windows\\Prefetch\\", r))
    return;
  KeepPart(r, ViewFrom(r, kPrefetchNameStart));
  const int32_t dash = FastPosText(u"-", r);
  // "NOTEPAD.EXE-1234ABCD.pf" has its dash at 12 and becomes "NOTEPAD.EXE". A first dash at 8 or
  // earlier may belong to the name, so then nothing is cut.
  if (dash > kPrefetchHashAfter) KeepPart(r, CopyView(r, 1, dash - 1));
}

void CutIconCacheName(Text& r) {
  if (Length(r) <= 30 || !FastStartsText(u"c:\\users\\", r) || !FastEndsText(u"_exe", r) ||
      !FastContainsText(u"\\AppIconCache\\", r))
    return;
  // "{ab}_My_App_exe" loses the part up to the brace, turns into ".My.App.exe" and is trimmed to
  // "My.App.exe".
  r = ExtractLastPathElement(r);
  const int32_t brace = FastPosText(u"}", r);
  if (brace > 1) KeepPart(r, ViewFrom(r, brace + 1));
  for (char16_t& c : r)
    if (c == u'_') c = u'.';
  KeepPart(r, TrimBlanksAndDots(r));
}

void CutOneDigitVersion(Text& r) {
  const int32_t l = Length(r);
  // "Foo.2" becomes "Foo", but "Foo 1.2" stays, because a number stands before its dot.
  if (l > 3 && NumberAt(r, l) && !NumberAt(r, l - 2) && CharAt(r, l - 1) == u'.')
    KeepPart(r, TrimmedView(CopyView(r, 1, l - 2)));
}

void CutNameWrittenTwice(Text& r) {
  const int32_t l = Length(r);
  if (l <= 4) return;
  // Halving rounds down, so a dot between the halves falls at h + 1: "Foo.Foo" has l = 7 and h =
  // 3, and its second half starts at 5.
  const int32_t h = l / 2;
  const TextView first = CopyView(r, 1, h);
  if (FastSameText(first, ViewFrom(r, h + 1)) ||
      (CharAt(r, h + 1) == u'.' && FastSameText(first, ViewFrom(r, h + 2))))
    KeepPart(r, first);
}

void CutDoubledExtension(Text& r) {
  const int32_t l = Length(r);
  // In "foo.exe.exe" (l = 11) the three characters from 4 are compared with those from 8, and the
  // first 7 are kept.
  if (l > 6 && !LetterOrDigitAt(r, l - 3) && FastSameText(CopyView(r, l - 7, 3), CopyView(r, l - 3, 3)))
    KeepPart(r, TrimmedView(CopyView(r, 1, l - 4)));
}

void CutAssocEnds(Text& r) {
  int32_t l = Length(r);
  if (l > 6 && !LetterOrDigitAt(r, l - 5) && FastEndsText(u"assoc", r)) KeepPart(r, TrimmedView(CopyView(r, 1, l - 6)));
  // The cut above may have shortened the text, so the length is read again.
  l = Length(r);
  if (l > 12 && (!LetterOrDigitAt(r, l - 2) || !LetterOrDigitAt(r, l - 3))) {
    // The ending after "AssocFile" has two or three characters besides its separator, so three or
    // four are taken off before the test.
    const TextView t = LetterOrDigitAt(r, l - 3) ? CopyView(r, 1, l - 3) : CopyView(r, 1, l - 4);
    // 13 is "AssocFile" plus a four-character ending. With a shorter ending the count also covers
    // the separator before "AssocFile", so "Foo.AssocFile.7z" and "Foo.AssocFile.zip" both give
    // "Foo".
    if (FastEndsText(u"AssocFile", t)) KeepPart(r, TrimBlanksAndDots(CopyView(r, 1, l - 13)));
  }
}

}  // namespace

Text GetAppNameFromData(TextView d) {
  Text r;
  GetAppNameFromDataInto(d, r);
  return r;
}

// `d` must not be a view into `r`, which is cleared before `d` is read. `r` stays empty when the
// data holds no usable term. The later cuts can still leave fewer than three characters ("ab.ab"
// becomes "ab"), and FindApp_AddDataToAppIfExists refuses such a term.
void GetAppNameFromDataInto(TextView d, Text& r) {
  r.clear();
  const int32_t n = Length(d);
  if (n < kShortestDataTerm) return;
  const int32_t s = StartOfTerm(d);
  if (n - s < kShortestDataTerm) return;
  const int32_t e = EndOfTerm(d, s);
  if (e - s + 1 < kShortestDataTerm) return;
  r.assign(CopyView(d, s, e - s + 1));
  if (!CutFilePathEnd(r) || Length(r) < kShortestDataTerm) {
    r.clear();
    return;
  }
  CutPrefetchName(r);
  CutIconCacheName(r);
  KeepPart(r, TrimmedView(r));
  CutOneDigitVersion(r);
  CutNameWrittenTwice(r);
  CutDoubledExtension(r);
  CutAssocEnds(r);
  if (Length(r) > 10 && CharAt(r, 5) == u' ' && FastStartsText(u"open with ", r))
    KeepPart(r, TrimmedView(ViewFrom(r, 10)));
}

bool IsCamelCaseTerm(TextView t) {
  if (Length(t) < kShortestCamelCaseTerm || FastStartsText(u"{", t) || FastStartsText(u"appx", t) ||
      FastStartsText(u"\\\\", t) || (CharAt(t, 2) == u':' && CharAt(t, 3) == u'\\') || FastStartsText(u"hkey", t))
    return false;
  const TextView letters = LetterSpan(t);
  if (FastStartsText(u"microsoft", letters) || FastStartsText(u"appx", letters)) return false;
  // The search starts at the second character, so a capital initial alone does not count:
  // "Notepad" gives false, while "NotePad", "XMLReader" and "iTunes" give true.
  size_t i = 1;
  while (i < t.size() && !IsLetter(t[i])) ++i;
  if (i >= t.size()) return false;
  const bool upperMode = IsUpperLetter(t[i]);
  for (++i; i < t.size(); ++i) {
    if (!IsLetter(t[i])) continue;
    if (upperMode ? IsLowerLetter(t[i]) : IsUpperLetter(t[i])) return true;
  }
  return false;
}

Text InsertSpacesAtCaseChanges(TextView text, bool beforeNumbers) {
  Text result;
  InsertSpacesAtCaseChangesInto(text, beforeNumbers, result);
  return result;
}

// `text` must not be a view into `result`, which is cleared first.
void InsertSpacesAtCaseChangesInto(TextView text, bool beforeNumbers, Text& result) {
  result.clear();
  result.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    // The result's character at the input's previous position decides, not the
    // input's own: once a blank went in they differ ("XMLReader" -> "XML Reader").
    const char16_t c = text[i];
    // The result is never shorter than the input read so far, so i - 1 is always inside it.
    if (i > 0 && IsUpperLetter(c) && (IsLetter(result[i - 1]) || IsNumberChar(result[i - 1]))) result += u' ';
    result += c;
  }
  // Joins a lone first character to what follows: "X ML Reader" becomes "XML Reader", and "i
  // Tunes" goes back to "iTunes", which SearchByTerm does not search again since it grew no
  // longer.
  if (result.size() > 3 && result[1] == u' ') result.erase(1, 1);
  if (beforeNumbers) {
    for (size_t p = 1; p < result.size(); ++p)
      if (IsNumberChar(result[p]) && IsLetter(result[p - 1])) result.insert(p, 1, u' ');
  }
}
