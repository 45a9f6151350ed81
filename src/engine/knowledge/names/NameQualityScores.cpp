#include "engine/knowledge/names/NameQualityScores.h"

#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kFirmEndings[] = {u"inc", u"ltd", u"llc"};

// s scaled by tenths, rounded half to even.
int32_t Scale(int32_t s, int32_t tenths) { return RoundHalfEven(int64_t{s} * tenths, 10); }

bool IsOneCase(TextView text, int32_t L) { return (IsAllUpperCase(text) && L > 4) || IsAllLowerCase(text); }

}  // namespace

int32_t GetAppNameQualityScore(TextView name) {
  const int32_t L = Length(name);
  if (!IsValidAppNameCore(name)) return -L;
  if (L < 3) return 0;

  int32_t s = 0, lastBlank = 0;
  for (int32_t i = 1; i <= L; ++i) {
    const char16_t c = CharAt(name, i), prev = CharAt(name, i - 1);
    const bool letter = IsLetter(c), digit = IsNameDigit(c), blank = IsBlank(c);
    if (!letter && !digit && !blank) s -= 1;
    if (IsCharOf(c, u"()[]\u00AE\u00A9\u2122") || c > u'z') s -= 10;
    if (digit || c == u'.') s -= 1;
    if (i > 2 && letter && IsLetter(prev) && IsLetter(CharAt(name, i - 2))) s += 1;
    if (i >= 2) {
      if (c == u'(' && !IsBlank(prev)) s -= 4;
      if (c == u')' && prev == u'(') s -= 4;
      if (digit && !IsBlank(prev) && CharAt(name, i + 1) == u'.') s -= 4;
      if (digit && IsLetter(prev)) s -= 2;
    }
    if (blank) {
      s += (i > 1 && IsBlank(prev)) ? -1 : 5;
      lastBlank = i;
    }
  }

  if (FastContainsText(u"installed", name) || FastContainsText(u" for ", name))
    s = Scale(s, 1) - 5;
  else if (IsOneCase(name, L))
    s = Scale(s, 5);
  else
    s += 5;
  if (FastEndsWithAnyText(kFirmEndings, name)) s = Scale(s, 6);
  if (lastBlank > 0) {
    const Text w = Trim(Copy(name, lastBlank, 32));
    if (FastContainsText(u"bit", w)) s = Scale(s, 4);
    if (KeepLetters(w).empty()) s = Scale(s, 8);
  }
  if (FastContainsText(u"vers", name)) s = Scale(s, 7);
  if (L > 10 && lastBlank == 0) s = Scale(s, 5);
  return s;
}

int32_t GetPublisherQualityScore(TextView pub) {
  const int32_t L = Length(pub);
  if (!IsValidAppPublisherCore(pub)) return -L;
  if (L < 4) return 0;

  const int32_t core = Length(TrimToAlphaNumPlus(pub, false));
  int32_t s = core;
  s = IsOneCase(pub, L) ? Scale(s - 2, 5) : s + 2;

  const int32_t lastSpace = FastLastPosText(u" ", pub);
  if (lastSpace < 3) s = Scale(s, 3);
  const Text w = Trim(lastSpace > 0 ? Copy(pub, lastSpace + 1, 32) : Copy(pub, 1, 32));
  s = TreeHolds(GLOB_CompanySuffixes, w) ? s * 2 : Scale(s, 8);

  if (FastEndsWithAnyText(kFirmEndings, pub)) s = CharAt(pub, L - 3) == u' ' ? Scale(s, 15) : Scale(s, 6);

  int32_t marks = 0;
  for (char16_t c : pub)
    if (!IsNameLetterOrDigit(c) && !IsBlank(c)) ++marks;
  if (marks > 2)
    s = RoundHalfEven(s - 2, marks);
  else if (marks == 0)
    s += 2;

  const int32_t d = L - core;
  s = d > 0 ? s - 2 * d : s + 2;
  s = FastStartsText(u"The ", pub) ? Scale(s, 5) : s + 2;
  return s;
}
