/*
 * Tests, trims, splits and compares version texts, with no state kept between calls. Cleaning
 * trims to digits and then cuts at the last dot, plus and minus in turn. Comparing tries both
 * texts as whole numbers first and goes part by part only when either is not a positive one.
 */
#include "foundation/text/VersionText.h"

#include <vector>

#include "foundation/text/CharClass.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

bool IsRefusedInVersion(char16_t c) { return c < 0x20 || TextView(u"~!?=*|\"'").find(c) != TextView::npos; }

// Cuts `r` at the last `mark` (when it lies at position 2 or later) and strips
// non-digits from the ends of what is left.
void CutAtLast(Text& r, TextView mark, int32_t keepAfter) {
  const int32_t p = FastLastPosText(mark, r, 1);
  // `p` counts from 1, so `keepAfter` includes the mark itself: with 0, "1.2-3" cut at "-" has p =
  // 4 and keeps "1.2".
  if (p >= 2) r = TrimToDigits(Copy(r, 1, p - 1 + keepAfter), false);
}

std::vector<Text> VersionParts(TextView version) {
  std::vector<Text> parts;
  Text rest = Trim(version);
  // After 33 dots the remainder stays one part, dots included. "1..2" gives an empty middle part,
  // while a trailing dot adds none.
  for (int i = 0; i < 33; ++i) {
    const size_t dot = rest.find(u'.');
    if (dot == Text::npos) break;
    parts.push_back(Trim(TextView(rest).substr(0, dot)));
    rest = Trim(TextView(rest).substr(dot + 1));
  }
  if (!rest.empty()) parts.push_back(rest);
  return parts;
}

const TextView kNameVersionGlue = u" .,";

}  // namespace

bool IsLikelyVersion(TextView text) {
  if (text.size() < 3 || text.front() <= 0x20 || text.back() <= 0x20) return false;
  if (text.front() == u'.' || text.back() == u'.') return false;
  int numbers = 0, dots = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsRefusedInVersion(c)) return false;
    if (IsNumberChar(c)) ++numbers;
    if (c == u'.') {
      // Three units after any dot are compared, so "1.0.executable" is refused like a file name.
      // The last character is no dot, so i + 1 stays inside the text.
      const TextView next = text.substr(i + 1, 3);
      if (FastSameText(next, u"exe") || FastSameText(next, u"dll")) return false;
      ++dots;
    }
  }
  return numbers >= 2 && dots >= 1;
}

int32_t GetLeadingVersionNumber(TextView version) {
  const size_t dot = version.find(u'.');
  // Without a dot the answer is 0, even for "10"; "10.2" gives 10.
  if (dot == TextView::npos) return 0;
  return StrToIntDef(Trim(version.substr(0, dot)), 0);
}

bool IsPlaceholderVersion(TextView version) {
  const Text core = TrimCharsFromEnds(version, u" 0.", false, false);
  return core.empty() || core == u"1";
}

Text CleanVersionString(TextView version) {
  Text r = TrimToDigits(version, false);
  CutAtLast(r, u".", 9);  // at most eight code units after the last dot
  CutAtLast(r, u"+", 0);
  CutAtLast(r, u"-", 0);
  if (r.find(u"..") != Text::npos || r.find(u'\u2026') != Text::npos) return Text();
  return r;
}

bool IsVersionGreater(TextView a, TextView b) {
  if (a.empty() || b.empty() || FastSameText(a, b)) return false;
  const int32_t wholeA = StrToIntDef(a, 0), wholeB = StrToIntDef(b, 0);
  if (wholeA > 0 && wholeB > 0) return wholeB < wholeA;
  const std::vector<Text> partsA = VersionParts(a);
  // Only `b` is padded: "1.2.1" against "1.2" compares 1 with an added 0 and is greater. Extra
  // parts of `b` are not read, as they could not make `a` greater by being positive.
  std::vector<Text> partsB = VersionParts(b);
  while (partsB.size() < partsA.size()) partsB.push_back(u"0");
  for (size_t i = 0; i < partsA.size(); ++i) {
    const int32_t x = StrToIntDef(partsA[i], 0), y = StrToIntDef(partsB[i], 0);
    if (y < x) return true;
    if (y > x) return false;
  }
  return false;
}

void SplitNameAndVersion(TextView text, Text& name, Text& rest) {
  name = TrimCharsFromEnds(text, kNameVersionGlue, false, false);
  rest.clear();
  // Only the length of `namePart` is used, as the cut position in `text`, so it has to be a prefix
  // of it. `text` must not view `name` or `rest`, which are written while it is still read.
  const Text namePart = TrimToLettersPlus(text, true);
  if (namePart.empty()) return;
  name = TrimCharsFromEnds(text.substr(0, namePart.size()), kNameVersionGlue, false, false);
  rest = TrimCharsFromEnds(text.substr(namePart.size()), kNameVersionGlue, false, false);
}
