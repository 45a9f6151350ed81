#include "engine/knowledge/packages/PackageNameCleaning.h"

#include "engine/knowledge/names/NameTextTests.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Drops a numeric publisher code in front ("1234ab.Contoso.App"), but keeps a
// name whose leading non-letters are a version ("1.2.Contoso").
Text WithoutLeadingCode(TextView fullName) {
  const Text original = Trim(fullName);
  size_t lead = 0;
  while (original.size() - lead >= 8 && !IsLetter(original[lead])) ++lead;
  Text r = original.substr(lead);
  if (lead == 0 || r.size() < 5) return r;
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

// Every noise part starts at one of these units: any other is passed over
// without the tests below.
bool MayStartNoise(char16_t c) { return c == u'.' || c == u'_' || c == u'-' || c == u'x' || c == u'X'; }

bool IsBitnessNumber(char16_t a, char16_t b) {
  return (a == u'3' && b == u'2') || (a == u'6' && b == u'4') || (a == u'8' && b == u'6');
}

// Bitness parts, doubled dots, runs of underscores, separators before a dash
// and dotted three-letter architecture parts ending in "m". The text is a gap
// buffer: r[0, w) is what was passed over, r[rd, n) what is still to look at,
// so that erasing moves a boundary instead of the rest of the text.
void RemoveNoiseParts(Text& r) {
  const size_t n = r.size();
  size_t w = 0, rd = 0;
  auto before = [&](size_t k) -> char16_t { return w >= k ? r[w - k] : 0; };
  auto pass = [&](size_t count) {
    for (; count > 0 && rd < n; --count) r[w++] = r[rd++];
  };
  while (n - rd >= 3) {
    const char16_t c = r[rd];
    if (!MayStartNoise(c)) {
      pass(1);
      continue;
    }
    const char16_t prev = before(1);
    if (c != u'-' && IsBitnessNumber(r[rd + 1], r[rd + 2])) {
      rd += 3;
    } else if (w >= 1 && c == u'.' && prev == u'.') {
      rd += 1;
    } else if (w >= 2 && c == u'_' && prev == u'_' && before(2) == u'_') {
      rd += 1;
    } else if (w >= 1 && c == u'-' && IsCharOf(prev, u"-_.~")) {
      --w;
      pass(1);
    } else if (w >= 4 && c == u'.' && (prev == u'm' || prev == u'M') && before(4) == u'.') {
      w -= 4;
      pass(4);  // the dot and the three after it are not looked at again
    } else {
      pass(1);
    }
  }
  r.erase(w, rd - w);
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
