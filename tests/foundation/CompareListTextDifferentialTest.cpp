// The list comparator against a plain unit-by-unit form of its rules, over
// random and adversarial pairs: the quick paths (shared beginnings skipped a
// word at a time, the ASCII weights) must not change a single answer.
#include <gtest/gtest.h>

#include <cstdint>

#include "SearchTestSupport.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

using search_test::Rng;

int CmpSign(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

bool IgnoredFirst(char16_t c) { return c == u'-' || c == u'\''; }

uint32_t RefListWeight(char16_t c) {
  if (IsLetter(c)) return (2u << 16) | GLOB_LowerCaseTable[c];
  if (IsDigitNd(c)) return (1u << 16) | c;
  return GLOB_LowerCaseTable[c];
}

// Symbols < digits < letters with hyphen and apostrophe ignored; then the
// folded texts ordinally; then (case-sensitive) lower case first, then ordinal.
int RefListCompare(TextView a, TextView b, bool caseSensitive) {
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && IgnoredFirst(a[i])) ++i;
    while (j < b.size() && IgnoredFirst(b[j])) ++j;
    if (i == a.size() || j == b.size()) {
      const int c = CmpSign(int64_t(i < a.size()) - int64_t(j < b.size()));
      if (c != 0) return c;
      break;
    }
    const uint32_t wa = RefListWeight(a[i++]), wb = RefListWeight(b[j++]);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    const char16_t fa = GLOB_LowerCaseTable[a[k]], fb = GLOB_LowerCaseTable[b[k]];
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  if (!caseSensitive) return 0;
  for (size_t k = 0; k < a.size(); ++k) {
    const bool ua = a[k] != GLOB_LowerCaseTable[a[k]], ub = b[k] != GLOB_LowerCaseTable[b[k]];
    if (ua != ub) return ua ? 1 : -1;
  }
  return a == b ? 0 : (a < b ? -1 : 1);
}

// Letters in both cases (ASCII, Latin-1, Cyrillic, Greek, circled and Roman
// numeral symbols with case), hyphen and apostrophe, ASCII and Arabic-Indic
// digits, symbols on both sides of the digits and letters in code order, a
// surrogate half and a CJK letter.
const Text kListUnits = Text(u"aAbBzZ\u00E9\u00C9\u0436\u0416\u03C3\u03A3\u24B6\u24D0\u216B\u217B-'09\u0661 _.\\~{\u4E2D") +
                    char16_t{0xD83D};

Text RandomListText(Rng& rng, size_t maxLength) {
  Text text;
  for (size_t k = rng.Below(maxLength + 1); k > 0; --k) text += kListUnits[rng.Below(kListUnits.size())];
  return text;
}

// A pair that shares a (possibly long) beginning and then differs a little:
// recased, a hyphen or apostrophe put in or taken out, one unit changed, cut short.
Text NearVariant(Rng& rng, const Text& text) {
  Text v = text;
  for (int edits = 1 + static_cast<int>(rng.Below(2)); edits > 0; --edits) {
    const size_t at = rng.Below(v.size() + 1);
    switch (rng.Below(5)) {
      case 0:
        if (at < v.size()) v[at] = GLOB_UpperCaseTable[v[at]] != v[at] ? GLOB_UpperCaseTable[v[at]] : GLOB_LowerCaseTable[v[at]];
        break;
      case 1:
        v.insert(at, 1, rng.Below(2) == 0 ? u'-' : u'\'');
        break;
      case 2:
        if (at < v.size()) v.erase(at, 1);
        break;
      case 3:
        if (at < v.size()) v[at] = kListUnits[rng.Below(kListUnits.size())];
        break;
      default:
        v.resize(at);
        break;
    }
  }
  return v;
}

TEST(CompareListTextDifferential, AgreesWithThePlainRules) {
  Rng rng(20261215);
  const Text prefixes[] = {u"", u"C:\\Program Files\\Contoso\\", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\",
                           u"\u0416\u0436-'abc", u"ab"};
  for (int round = 0; round < 60000; ++round) {
    const Text a = prefixes[rng.Below(std::size(prefixes))] + RandomListText(rng, 14);
    const Text b = rng.Below(3) == 0 ? prefixes[rng.Below(std::size(prefixes))] + RandomListText(rng, 14) : NearVariant(rng, a);
    for (const bool caseSensitive : {false, true}) {
      ASSERT_EQ(CmpSign(CompareListText(a, b, caseSensitive)), RefListCompare(a, b, caseSensitive))
          << testing::PrintToString(a) << " vs " << testing::PrintToString(b) << " case " << caseSensitive;
      ASSERT_EQ(CmpSign(CompareListText(b, a, caseSensitive)), RefListCompare(b, a, caseSensitive));
    }
  }
}

// Every pair of units, alone and behind a shared beginning of each length
// around the four-unit step: the first difference falls in every lane.
TEST(CompareListTextDifferential, EveryUnitPairInEveryLane) {
  const Text units = kListUnits + Text{char16_t{0}, u'\u007F', u'\u0080', u'\u00AA', u'\u00FF', u'\uFFFF'};
  for (size_t shared = 0; shared <= 9; ++shared) {
    const Text head = Text(u"Ab-c'd9 Z\u00E9").substr(0, shared);
    for (char16_t x : units)
      for (char16_t y : units) {
        const Text a = head + x + u"q", b = head + y + u"Q";
        for (const bool caseSensitive : {false, true})
          ASSERT_EQ(CmpSign(CompareListText(a, b, caseSensitive)), RefListCompare(a, b, caseSensitive))
              << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
      }
  }
}

// Long ASCII stretches, recased and with hyphens, ending in a unit beyond ASCII
// at every distance from the four-unit step: the ASCII quick path has to hand
// over to the full rules at the first such unit without changing an answer.
TEST(CompareListTextDifferential, AsciiStretchThenTheFirstUnitBeyondIt) {
  Rng rng(20261216);
  const Text ascii = u"aAbBzZ-'09 _.\\~{";
  const Text beyond[] = {Text(u"\u00E9"), Text(u"\u00C9"), Text(u"\u24B6"), Text(u"\u0661"), Text(u"\u4E2D"), Text(u"")};
  for (int round = 0; round < 40000; ++round) {
    Text stretch;
    for (size_t k = rng.Below(19); k > 0; --k) stretch += ascii[rng.Below(ascii.size())];
    const Text a = stretch + beyond[rng.Below(std::size(beyond))] + RandomListText(rng, 3);
    Text recased = a;  // equal folded over stretches, so whole words of four are passed over
    for (char16_t& c : recased)
      if (rng.Below(3) == 0) c = GLOB_UpperCaseTable[c] != c ? GLOB_UpperCaseTable[c] : GLOB_LowerCaseTable[c];
    const Text b = NearVariant(rng, recased);
    for (const bool caseSensitive : {false, true}) {
      ASSERT_EQ(CmpSign(CompareListText(a, b, caseSensitive)), RefListCompare(a, b, caseSensitive))
          << testing::PrintToString(a) << " vs " << testing::PrintToString(b) << " case " << caseSensitive;
      ASSERT_EQ(CmpSign(CompareListText(b, a, caseSensitive)), RefListCompare(b, a, caseSensitive));
    }
  }
}

}  // namespace
