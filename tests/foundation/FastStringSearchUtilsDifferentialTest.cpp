// The searches against plain references that try every position, over many
// generated texts, so that neither the presence-table jumps nor the quick
// checks can hide a miss.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SearchTestSupport.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

using search_test::Rng;

bool MatchesAt(TextView sub, TextView text, size_t at) {
  if (sub.size() > text.size() - at) return false;
  for (size_t k = 0; k < sub.size(); ++k)
    if (GLOB_LowerCaseTable[text[at + k]] != GLOB_LowerCaseTable[sub[k]]) return false;
  return true;
}

// Occurrences of two or more code units are counted without overlap.
int32_t RefPos(TextView sub, TextView text, int32_t startPos, int32_t skip) {
  if (sub.empty()) return 0;
  for (size_t p = static_cast<size_t>(std::max(startPos, 1)) - 1; p < text.size(); ++p) {
    if (!MatchesAt(sub, text, p)) continue;
    if (skip-- == 0) return static_cast<int32_t>(p + 1);
    p += sub.size() - 1;
  }
  return 0;
}

int32_t RefLastPos(TextView sub, TextView text, int32_t minPos) {
  int32_t last = -1;
  if (sub.empty()) return last;
  for (size_t p = static_cast<size_t>(std::max(minPos, 1)) - 1; p < text.size(); ++p)
    if (MatchesAt(sub, text, p)) last = static_cast<int32_t>(p + 1);
  return last;
}

bool RefWord(TextView word, TextView text) {
  if (word.empty()) return false;
  for (size_t p = 0; p < text.size(); ++p) {
    if (!MatchesAt(word, text, p)) continue;
    const size_t end = p + word.size();
    if ((p == 0 || !IsLetter(text[p - 1])) && (end == text.size() || !IsLetter(text[end]))) return true;
  }
  return false;
}

// Few distinct units so that near-misses are frequent: ASCII and Latin-1 case
// pairs, Cyrillic and Greek pairs (above 255, so no presence table), sharp s and
// its capital (no shared image), "k" with its capital and the Kelvin sign (a
// third image), a CJK letter, separators and a digit.
const Text kAlphabet =
    u"aAbBcCeE\u00E9\u00C9\u00FF\u0178\u00DF\u1E9E\u0436\u0416\u03C3\u03A3kK\u212A\u4E2D\\\\ .-1";

Text RandomText(Rng& rng, size_t maxLength) {
  Text text;
  const size_t length = rng.Below(maxLength + 1);
  for (size_t k = 0; k < length; ++k) text += kAlphabet[rng.Below(kAlphabet.size())];
  return text;
}

Text SwapSomeCase(Rng& rng, Text text) {
  for (char16_t& c : text)
    if (rng.Below(2) == 0) c = GLOB_UpperCaseTable[c] != c ? GLOB_UpperCaseTable[c] : GLOB_LowerCaseTable[c];
  return text;
}

// Texts built from repeats of a short piece with noise, and path-like texts.
Text GeneratedText(Rng& rng) {
  switch (rng.Below(3)) {
    case 0:
      return RandomText(rng, 40);
    case 1: {
      const Text piece = RandomText(rng, 4) + u"a";
      Text text;
      while (text.size() < 30) text += rng.Below(4) == 0 ? RandomText(rng, 2) : SwapSomeCase(rng, piece);
      return text;
    }
    default: {
      static const Text kParts[] = {u"Program Files", u"setup.exe", u"\u00C9diteur", u"\u0416\u0436\u0416",
                                     u"aaaaaaa", u"abab", u"Uninstall", u"\u00DFtra\u00DFe", u"1.0"};
      Text text = u"C:";
      for (size_t k = rng.Below(6); k > 0; --k) text += u"\\" + SwapSomeCase(rng, kParts[rng.Below(std::size(kParts))]);
      return text;
    }
  }
}

Text GeneratedPattern(Rng& rng, const Text& text) {
  switch (rng.Below(4)) {
    case 0:
      return RandomText(rng, 8);
    case 1: {
      const Text piece = RandomText(rng, 2) + u"a";
      Text repeated;
      for (size_t k = 1 + rng.Below(4); k > 0; --k) repeated += piece;
      return repeated;
    }
    default: {  // a piece of the text, recased, sometimes with one unit changed
      if (text.empty()) return RandomText(rng, 3);
      const size_t start = rng.Below(text.size());
      Text piece = SwapSomeCase(rng, text.substr(start, 1 + rng.Below(12)));
      if (rng.Below(3) == 0) piece[rng.Below(piece.size())] = kAlphabet[rng.Below(kAlphabet.size())];
      return piece;
    }
  }
}

TEST(FastStringSearchUtilsDifferential, AgreeWithPlainReferences) {
  Rng rng(20240611);
  for (int round = 0; round < 4000; ++round) {
    const Text text = GeneratedText(rng);
    for (int k = 0; k < 6; ++k) {
      const Text sub = GeneratedPattern(rng, text);
      const int32_t start = static_cast<int32_t>(rng.Below(text.size() + 3)) - 1;
      SCOPED_TRACE(testing::PrintToString(sub) + " in " + testing::PrintToString(text) + " from " +
                   std::to_string(start));
      for (int32_t skip = 0; skip < 3; ++skip) {
        const int32_t expected = RefPos(sub, text, start, skip);
        ASSERT_EQ(FastPosText(sub, text, start, skip), expected) << "skip " << skip;
        ASSERT_EQ(narrow::FastPosText(sub, text, start, skip), expected) << "skip " << skip;
      }
      if (sub.size() >= 2) {
        const size_t first = rng.Below(sub.size() - 1);
        const size_t second = first + 1 + rng.Below(sub.size() - 1 - first);
        ASSERT_EQ(FastPosTextByUnits(sub, text, start, first, second), RefPos(sub, text, start, 0))
            << "units " << first << " and " << second;
      }
      ASSERT_EQ(FastContainsText(sub, text, start), RefPos(sub, text, start, 0) > 0);
      ASSERT_EQ(FastLastPosText(sub, text, start), RefLastPos(sub, text, start));
      ASSERT_EQ(FastContainsWord(sub, text), RefWord(sub, text));
    }
  }
}

// Text lengths around the blocks of eight and sixteen window starts, with
// the pattern planted (recased) at every start, among units that pass the
// wide search's packed probes but are not the pattern's: the capital of a
// letter off by 0x20, a bar for a backslash, units above a byte that pack onto
// 0xFF or 0, and the units that fold across scripts or not at all (Kelvin
// sign, dotted capital I, dotless i).
TEST(FastStringSearchUtilsDifferential, AgreeAroundBlockEdges) {
  const Text patterns[] = {u"ab",          u"\\\\",         u"k\\",          u"i\u0130",
                           u"\u0131i",    u"\u212Ak",      u"\u00FFx\u00FF", u"\u0178y",
                           u"a\u8000",    u"\uFF21\u00E9", u"\u00C9t\u00E9", u"setup.exe",
                           u"c:\\program files\\"};
  const Text filler = u"aAbBkK\u212Ai\u0130\u0131Iy|\\\u00FF\u0178\u0100\u8000\uFF21\uFF41\u00E9\u00C9xX.:";
  Rng rng(977);
  for (const Text& pattern : patterns) {
    for (size_t n = pattern.size(); n <= pattern.size() + 40; ++n) {
      Text text;
      for (size_t k = 0; k < n; ++k) text += filler[rng.Below(filler.size())];
      for (size_t at = 0; at + pattern.size() <= n; at += 1 + rng.Below(3)) {
        Text planted = text;
        planted.replace(at, pattern.size(), SwapSomeCase(rng, pattern));
        for (int32_t start : {1, 2, 9, 17}) {
          SCOPED_TRACE(testing::PrintToString(pattern) + " in " + testing::PrintToString(planted) + " from " +
                       std::to_string(start));
          for (int32_t skip = 0; skip < 2; ++skip) {
            const int32_t expected = RefPos(pattern, planted, start, skip);
            ASSERT_EQ(FastPosText(pattern, planted, start, skip), expected);
            ASSERT_EQ(narrow::FastPosText(pattern, planted, start, skip), expected);
          }
          ASSERT_EQ(FastPosTextByUnits(pattern, planted, start, 0, 1), RefPos(pattern, planted, start, 0));
        }
      }
    }
  }
}

// Stretches alike but for their case or for one unit, among ASCII letters and
// the units next to them (@ [ ` {), units folded only by the tables and those
// that fold across scripts or not at all; and longer stretches of the ASCII
// units alone, most of whose blocks of eight are compared at once.
TEST(FastStringSearchUtilsDifferential, StretchesCompareAsTheirFoldedUnits) {
  const Text units = u"aAzZ@[`{09 \\\u00E9\u00C9\u0416\u0436kK\u212A\u0130i\u0131I\u00FF\u0178\u8000";
  const Text asciiUnits = u"aAzZ@[`{09 \\\x7F";
  Rng rng(4242);
  for (const auto& [pool, longest] : {std::pair{units, size_t{24}}, std::pair{asciiUnits, size_t{40}}}) {
    for (int round = 0; round < 3000; ++round) {
      const size_t n = rng.Below(longest + 1);
      Text a;
      for (size_t k = 0; k < n; ++k) a += pool[rng.Below(pool.size())];
      Text b = SwapSomeCase(rng, a);
      if (n > 0 && rng.Below(2) == 0) b[rng.Below(n)] = units[rng.Below(units.size())];
      bool expected = true;
      for (size_t k = 0; k < n; ++k) expected = expected && GLOB_LowerCaseTable[a[k]] == GLOB_LowerCaseTable[b[k]];
      SCOPED_TRACE(testing::PrintToString(a) + " and " + testing::PrintToString(b));
      ASSERT_EQ(FastSameFoldedStretch(a.data(), b.data(), n), expected);
      ASSERT_EQ(FastSameText(a, b), expected);
    }
  }
}

}  // namespace
