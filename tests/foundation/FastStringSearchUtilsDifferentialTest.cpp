// The searches against plain references that try every position, over many
// generated texts, so that neither the presence-table jumps nor the quick
// checks can hide a miss.
#include <gtest/gtest.h>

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
      for (int32_t skip = 0; skip < 3; ++skip)
        ASSERT_EQ(FastPosText(sub, text, start, skip), RefPos(sub, text, start, skip)) << "skip " << skip;
      ASSERT_EQ(FastContainsText(sub, text, start), RefPos(sub, text, start, 0) > 0);
      ASSERT_EQ(FastLastPosText(sub, text, start), RefLastPos(sub, text, start));
      ASSERT_EQ(FastContainsWord(sub, text), RefWord(sub, text));
    }
  }
}

}  // namespace
