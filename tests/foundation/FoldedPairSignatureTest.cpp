// The pair signature may only rule out patterns that do not occur.
#include <gtest/gtest.h>

#include <vector>

#include "SearchTestSupport.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/search/FoldedPairSignature.h"

using search_test::Rng;

TEST(FoldedPairSignature, NeverRulesOutAPatternThatOccurs) {
  Rng rng(2028);
  size_t ruledOut = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<Text> texts;
    for (int k = 0; k < 3; ++k) texts.push_back(search_test::RandomText(rng, 0, 60));
    const TFoldedPairSignature pairs(texts[0]);
    // The terms are made with all three texts but the signature covers only the first, so terms
    // absent from it can turn up as well.
    for (const Text& sub : search_test::RandomTerms(rng, texts, 12)) {
      const bool occurs = FastContainsText(sub, texts[0]);
      ASSERT_TRUE(!occurs || pairs.MayOccur(sub)) << ::testing::PrintToString(sub) << " in "
                                                  << ::testing::PrintToString(texts[0]);
      ruledOut += pairs.MayOccur(sub) ? 0 : 1;
    }
  }
  // A signature that answered true to everything would pass the loop, so at least one pattern must
  // have been ruled out.
  EXPECT_GT(ruledOut, 0u);
}

TEST(FoldedPairSignature, Edges) {
  const TFoldedPairSignature pairs(u"C:\\Program Files\\Contoso");
  EXPECT_TRUE(pairs.MayOccur(u"PROGRAM FILES"));
  EXPECT_TRUE(pairs.MayOccur(u"contoso"));
  EXPECT_TRUE(pairs.MayOccur(u"q"));  // one unit: not told by pairs
  EXPECT_TRUE(pairs.MayOccur(u""));
  // No q stands next to a z in the text, so the pair is missing.
  EXPECT_FALSE(pairs.MayOccur(u"qz"));
  // Even an empty text does not rule out a single unit, so true is no proof of an occurrence.
  EXPECT_TRUE(TFoldedPairSignature(u"").MayOccur(u"a"));
  // A text of one unit has no pairs.
  EXPECT_FALSE(TFoldedPairSignature(u"a").MayOccur(u"ab"));
  // Case pairs outside ASCII fold alike on both sides.
  EXPECT_TRUE(TFoldedPairSignature(u"\u0414\u0416").MayOccur(u"\u0434\u0436"));
}
