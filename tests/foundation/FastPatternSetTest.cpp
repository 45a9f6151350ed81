// The one-pass pattern and prefix sets against references that try every
// pattern at every position, or at the start.
#include <gtest/gtest.h>

#include <initializer_list>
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

uint64_t RefPrefixes(const std::vector<Text>& prefixes, TextView text) {
  uint64_t found = 0;
  for (size_t i = 0; i < prefixes.size() && i < TFastPrefixSet::kMostPatterns; ++i)
    if (!prefixes[i].empty() && search_test::FoldedEqualAt(text, 0, prefixes[i])) found |= uint64_t{1} << i;
  return found;
}

// Over many rounds of four generated texts and patterns drawn from them (and
// those `more` adds), the set finds what the reference finds.
template <typename TSet, typename Reference, typename More>
void ExpectAsReference(uint64_t seed, size_t longestText, Reference reference, More more) {
  Rng rng(seed);
  for (int round = 0; round < 300; ++round) {
    std::vector<Text> texts;
    for (int k = 0; k < 4; ++k) texts.push_back(search_test::RandomText(rng, 0, longestText));
    std::vector<Text> patterns = search_test::RandomTerms(rng, texts, 1 + rng.Below(64));
    more(rng, texts, patterns);
    const TSet set(patterns);
    for (const Text& text : texts) {
      ASSERT_EQ(set.Scan(text), reference(patterns, text)) << ::testing::PrintToString(text) << " round " << round;
    }
  }
}

// A set, a text, and the bits of the patterns the set finds in it.
struct SetCase {
  std::vector<Text> patterns;
  Text text;
  uint64_t expected;
};

template <typename TSet>
void ExpectCases(std::initializer_list<SetCase> cases) {
  for (const SetCase& c : cases)
    EXPECT_EQ(TSet(c.patterns).Scan(c.text), c.expected) << ::testing::PrintToString(c.text);
}

}  // namespace

// Patterns inside others, overlapping ones, case pairs above 255 and units that
// share a low byte with a Latin letter, over many generated texts.
TEST(FastPatternSet, FindsEveryPatternTheReferenceFinds) {
  ExpectAsReference<TFastPatternSet>(28, 40, RefFound, [](Rng&, const std::vector<Text>&, std::vector<Text>&) {});
}

TEST(FastPatternSet, EdgeCases) {
  ExpectCases<TFastPatternSet>({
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
  });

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

// Prefixes taken from the texts' own starts (so most walks go deep), cut,
// lengthened and changed, against a reference that compares each in turn.
TEST(FastPrefixSet, FindsEveryPrefixTheReferenceFinds) {
  ExpectAsReference<TFastPrefixSet>(6, 24, RefPrefixes,
                                    [](Rng& rng, const std::vector<Text>& texts, std::vector<Text>& prefixes) {
                                      for (const Text& text : texts)
                                        prefixes.push_back(text.substr(0, rng.Below(text.size() + 1)));
                                    });
}

TEST(FastPrefixSet, EdgeCases) {
  ExpectCases<TFastPrefixSet>({
      // Nested prefixes are all found; one longer than the text is not.
      {{u"c:\\", u"c:\\users\\", u"C:\\USERS\\X\\desktop\\", u"c:\\program files\\"}, u"C:\\Users\\X\\Desktop\\",
       0b0111},
      {{u"c:\\users\\x\\desktop\\"}, u"c:\\users\\x\\desktop", 0},
      // Only the start counts, and an empty prefix is never found.
      {{u"temp\\", u""}, u"c:\\temp\\", 0},
      {{u"abc", u""}, u"ABC", 1},
      {{u"x"}, u"", 0},
      // A unit in no prefix ends the walk at once.
      {{u"ab", u"ac"}, u"zab", 0},
      {{u"\u0130x", u"\u0131y", u"kb"}, u"\u212AB", RefPrefixes({u"\u0130x", u"\u0131y", u"kb"}, u"\u212AB")},
      {{u"\u4E2D\u6587"}, u"\u4E2D\u6587b", 1},
      {{u"\u4E2D\u6587"}, u"\u4E2D\u4E2D", 0},
  });
  std::vector<Text> many(TFastPrefixSet::kMostPatterns, u"q");
  many.push_back(u"z");
  EXPECT_EQ(TFastPrefixSet(many).Scan(u"z"), 0u);
}
