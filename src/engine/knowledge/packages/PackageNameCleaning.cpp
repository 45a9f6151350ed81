#include "engine/knowledge/packages/PackageNameCleaning.h"

#include "engine/knowledge/names/NameTextTests.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Drops a numeric publisher code in front ("1234ab.Contoso.App"), but keeps a
// name whose leading non-letters are a version ("1.2.Contoso").
Text WithoutLeadingCode(TextView fullName) {
  const Text original = Trim(fullName);
  Text r = original;
  bool deleted = false;
  while (r.size() >= 8 && !IsLetter(r[0])) {
    r.erase(0, 1);
    deleted = true;
  }
  if (!deleted || r.size() < 5) return r;
  for (int32_t d = 2; d <= 5; ++d) {
    if (CharAt(r, d) != u'.') continue;
    if (IsDigitNd(CharAt(r, d + 1))) return original;
    bool prefixHasNonLetter = false;
    for (int32_t i = 1; i < d; ++i) prefixHasNonLetter = prefixHasNonLetter || !IsLetter(CharAt(r, i));
    if (d <= 3 || prefixHasNonLetter) r.erase(0, static_cast<size_t>(d));
    break;
  }
  return r;
}

bool DropAppIdEnding(Text& r) {
  const int32_t L = Length(r);
  if (CharAt(r, L - 3) != u'!' || !FastEndsText(u"app", r)) return false;
  r.resize(r.size() - 4);
  return true;
}

bool IsBitnessNumber(char16_t a, char16_t b) {
  return (a == u'3' && b == u'2') || (a == u'6' && b == u'4') || (a == u'8' && b == u'6');
}

// Bitness parts, doubled dots, runs of underscores, separators before a dash
// and dotted three-letter architecture parts ending in "m".
void RemoveNoiseParts(Text& r) {
  int32_t i = 1;
  while (Length(r) >= i + 2) {
    const char16_t c = CharAt(r, i), prev = CharAt(r, i - 1);
    const size_t at = static_cast<size_t>(i) - 1;
    bool changed = true;
    if (IsCharOf(c, u"._xX") && IsBitnessNumber(CharAt(r, i + 1), CharAt(r, i + 2)))
      r.erase(at, 3);
    else if (i >= 2 && c == u'.' && prev == u'.')
      r.erase(at, 1);
    else if (i >= 3 && c == u'_' && prev == u'_' && CharAt(r, i - 2) == u'_')
      r.erase(at, 1);
    else if (i >= 2 && c == u'-' && IsCharOf(prev, u"-_.~"))
      r.erase(at - 1, 1);
    else if (i > 4 && c == u'.' && (prev == u'm' || prev == u'M') && CharAt(r, i - 4) == u'.')
      r.erase(at - 4, 4);
    else
      changed = false;
    if (changed) --i;
    i = i + 1 < 1 ? 1 : i + 1;
  }
}

}  // namespace

Text CleanPackageName(TextView fullName, bool stripIdentity) {
  Text r = WithoutLeadingCode(fullName);
  if (r.size() < 5) return Text();

  if (stripIdentity) {
    r = CutAt(r, u"__");
    for (const char16_t* tag : {u"_neutral", u"_x64_", u"_x86_"}) {
      if (FastPosText(tag, r) > 0) {
        r = CutAt(r, tag);
        break;
      }
    }
    r = CutAt(r, u"!");
  }

  DropAppIdEnding(r);
  while (r.size() >= 8 && !IsLetterOrDigit(r.back())) r.pop_back();
  if (r.size() < 5) return Text();
  DropAppIdEnding(r);

  RemoveNoiseParts(r);
  return TrimToAlphaNum(r, false);
}
