// The prebuilt affix set against the plain list walks it replaces, and the
// trimming of a set of units against a walk that folds every unit: the sets
// file entries by the low bits of a folded unit and the trimmer keeps the
// matchers it built, so texts whose edges share those bits or whose sets share
// a buffer are where a fault would show.
#include <gtest/gtest.h>

#include <vector>

#include "SearchTestSupport.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/search/FoldedAffixSet.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedUnitSet.h"
#include "foundation/text/TextShaping.h"

namespace {

using search_test::Rng;

// Edges, and units next to them, that fold alike (Kelvin sign and k, the
// capital sharp s and its small letter) and that differ but share their low
// six bits ("a" 0x61, "!" 0x21, U+0161, U+4E61); entries of one unit, which
// have no unit next to the edge.
const Text kAffixes[] = {u"copy",  u"Kit",  u"\u212Aelvin", u"\u1E9Ee", u"ab!",  u"!x",     u"\u0161a", u"\u4E61",
                         u"x86",   u"",     u"document",    u"a",       u"-ms",  u"\u00DF", u"s\u212A",  u"o!a"};

TEST(FoldedAffixSetTest, AnswersAsTheListWalkOnEdgeCases) {
  const TFoldedAffixSet starts(kAffixes, false);
  const TFoldedAffixSet ends(kAffixes, true);
  for (const TextView text : {u"", u"a", u"A", u"!", u"COPY of", u"my copy", u"kitchen", u"\u212AIT", u"kelvin",
                              u"\u00DFe", u"\u1E9EE", u"strasse\u00DF", u"x!", u"!X", u"\u0160A", u"\u4E61",
                              u"\u4E62", u"X86-64", u"user-MS", u"-", u"Document", u"\u0441opy", u"SKi", u"task", u"ba", u"oaa",
                              u"O!A", u"\u0161!a", u"!a"}) {
    EXPECT_EQ(starts.Matches(text), FastStartsWithAnyText(kAffixes, text)) << ::testing::PrintToString(Text(text));
    EXPECT_EQ(ends.Matches(text), FastEndsWithAnyText(kAffixes, text)) << ::testing::PrintToString(Text(text));
  }
}

TEST(FoldedAffixSetTest, AnswersAsTheListWalkOnGeneratedTexts) {
  Rng rng(69);
  for (int round = 0; round < 200; ++round) {
    std::vector<Text> affixes;
    for (size_t n = 1 + rng.Below(64); n > 0; --n) affixes.push_back(search_test::RandomText(rng, 0, 4));
    const TFoldedAffixSet starts(affixes, false);
    const TFoldedAffixSet ends(affixes, true);
    for (int k = 0; k < 50; ++k) {
      const Text text = search_test::RandomText(rng, 0, 8);
      ASSERT_EQ(starts.Matches(text), FastStartsWithAnyText(affixes, text)) << ::testing::PrintToString(text);
      ASSERT_EQ(ends.Matches(text), FastEndsWithAnyText(affixes, text)) << ::testing::PrintToString(text);
    }
  }
}

// Every unit seen through the lower-case table, as the trim is meant to be.
TextView PlainTrim(TextView text, TextView chars, bool keepStart, bool keepEnd) {
  auto in = [chars](char16_t c) {
    for (const char16_t k : chars)
      if (GLOB_LowerCaseTable2[k] == GLOB_LowerCaseTable2[c]) return true;
    return false;
  };
  size_t first = 0, last = text.size();
  if (!keepStart)
    while (first < last && in(text[first])) ++first;
  if (!keepEnd)
    while (last > first && in(text[last - 1])) --last;
  return text.substr(first, last - first);
}

TEST(FoldedAffixSetTest, TrimmingBySetsAnswersAsThePlainWalkWhileSetsComeAndGo) {
  Rng rng(70);
  // More sets than the trimmer keeps, one of them rewritten in place between
  // uses, so that a kept matcher is found by content and never by address.
  std::vector<Text> sets = {u" `~\"?!|\\/()<>[]$@%:;.,-_", u"sS0123456789 .", u"\u03C3\u00E4\u4E61-",
                            u"ab", u"\\\\.", u"xX\u0141"};
  for (int k = 0; k < 3000; ++k) {
    Text& chars = sets[rng.Below(sets.size())];
    if (rng.Below(10) == 0) chars[rng.Below(chars.size())] = search_test::Alphabet()[rng.Below(24)];
    const Text text = search_test::RandomText(rng, 0, 12);
    const bool keepStart = rng.Below(3) == 0, keepEnd = rng.Below(3) == 0;
    ASSERT_EQ(TrimmedCharsFromEnds(text, chars, keepStart, keepEnd), PlainTrim(text, chars, keepStart, keepEnd))
        << ::testing::PrintToString(text) << " by " << ::testing::PrintToString(chars);
    // A set built once by its caller trims alike.
    ASSERT_EQ(TrimmedCharsFromEnds(text, TFoldedUnitSet(chars), keepStart, keepEnd),
              PlainTrim(text, chars, keepStart, keepEnd));
  }
}

}  // namespace
