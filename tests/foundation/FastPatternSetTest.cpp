// The one-pass pattern set against a reference that tries every pattern at
// every position.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "SearchTestSupport.h"
#include "foundation/search/FastPatternSet.h"

namespace {

using search_test::Rng;

uint64_t RefFound(const std::vector<Text>& patterns, TextView text) {
  uint64_t found = 0;
  for (size_t i = 0; i < patterns.size() && i < TFastPatternSet::kMostPatterns; ++i) {
    for (size_t pos = 0; !patterns[i].empty() && pos < text.size(); ++pos) {
      if (search_test::FoldedEqualAt(text, pos, patterns[i])) {
        found |= uint64_t{1} << i;
        break;
      }
    }
  }
  return found;
}

}  // namespace

// Patterns inside others, overlapping ones, case pairs above 255 and units that
// share a low byte with a Latin letter, over many generated texts.
TEST(FastPatternSet, FindsEveryPatternTheReferenceFinds) {
  Rng rng(28);
  for (int round = 0; round < 300; ++round) {
    std::vector<Text> texts;
    for (int k = 0; k < 4; ++k) texts.push_back(search_test::RandomText(rng, 0, 40));
    const std::vector<Text> patterns = search_test::RandomTerms(rng, texts, 1 + rng.Below(64));
    const TFastPatternSet set(patterns);
    for (const Text& text : texts) {
      ASSERT_EQ(set.Scan(text), RefFound(patterns, text))
          << ::testing::PrintToString(text) << " round " << round;
    }
  }
}

TEST(FastPatternSet, EdgeCases) {
  const struct {
    std::vector<Text> patterns;
    Text text;
    uint64_t expected;
  } cases[] = {
      // A pattern ending inside a longer one, and one spanning two near-misses.
      {{u"paint.net", u"net", u"\\chrome\\extensions\\", u"\\extensions\\"}, u"C:\\Chrome\\EXTENSIONS\\Paint.NET",
       0b1111},
      {{u"aab"}, u"aaab", 1},
      {{u"abc", u""}, u"ABC", 1},
      {{u"x"}, u"", 0},
      // The Kelvin sign, dotted capital I and dotless i, as the case table folds them.
      {{u"kb", u"\u0130x", u"\u0131y"}, u"\u212AB \u0130X \u0131Y", RefFound({u"kb", u"\u0130x", u"\u0131y"},
                                                                          u"\u212AB \u0130X \u0131Y")},
      {{u"\u4E2D\u6587"}, u"a\u4E2D\u6587b", 1},
      {{u"\u4E2D\u6587"}, u"a\u4E2D\u4E2Db", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TFastPatternSet(c.patterns).Scan(c.text), c.expected) << ::testing::PrintToString(c.text);
  }

  std::vector<Text> many(TFastPatternSet::kMostPatterns, u"q");
  EXPECT_TRUE(TFastPatternSet::Holds(many));
  many.push_back(u"z");
  EXPECT_FALSE(TFastPatternSet::Holds(many));
  EXPECT_EQ(TFastPatternSet(many).Scan(u"z"), 0u);

  // Units that fold alike count once; 255 distinct ones fit, 256 do not.
  Text units;
  for (char16_t c = 0x4E00; c < 0x4E00 + 255; ++c) units += c;
  EXPECT_TRUE(TFastPatternSet::Holds(std::vector<Text>{units, u"\u4E00"}));
  EXPECT_TRUE(TFastPatternSet::Holds(std::vector<Text>{u"aA", u"bB"}));
  EXPECT_FALSE(TFastPatternSet::Holds(std::vector<Text>{units, u"a"}));
  EXPECT_THROW(TFastPatternSet(std::vector<Text>{units, u"a"}), std::length_error);
}
