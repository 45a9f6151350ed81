/*
 * Checks a search that tells whether a text begins with one of a fixed list of terms, and how long
 * the longest such term is. The terms are given once, at construction, and the tests then query
 * the finished object. Fixed cases cover case folding, empty terms and terms outside the byte
 * range; the last test compares both queries with a direct loop over the terms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/search/FastStringBeginSearch.h"
#include "foundation/search/FastStringSearchUtils.h"

TEST(FastStringBeginSearch, AnswersWhetherATextBeginsWithATerm) {
  const TFastStringBeginSearch search(std::vector<Text>{u"tmp", u"temp", u""});
  // The empty term is left out: counted, it would bring the minimum down to 0 and make any text
  // match.
  EXPECT_EQ(search.MinLen(), 3);
  const std::vector<std::pair<Text, bool>> cases = {
      {u"TMP_install", true}, {u"tm", false},        {u"tex", false},   {u"Temporary", true},
      {u"tmp", true},         {u"\u0434tmp", false}, {u"", false},      {u"xtmp", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(search.Matches(text), expected) << ::testing::PrintToString(text);
}

TEST(FastStringBeginSearch, TellsTheLongestTermATextBeginsWith) {
  const TFastStringBeginSearch search(std::vector<Text>{u"sys", u"system", u"system.", u"hklm\\"});
  // The answer is a length in code units, with 0 for no match. "systemx" passes "sys" and stops at
  // "system", giving 6, while "hklm" lacks the backslash its term needs.
  const std::vector<std::pair<Text, int32_t>> cases = {
      {u"System.Foo", 7}, {u"systemx", 6}, {u"sysx", 3}, {u"sy", 0},
      {u"HKLM\\x", 5},    {u"hklm", 0},    {u"", 0},     {u"sys\u0434", 3},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(search.LongestMatch(text), expected) << ::testing::PrintToString(text);
}

TEST(FastStringBeginSearch, TermsOutsideTheByteRangeAreLeftOut) {
  const TFastStringBeginSearch search(std::vector<Text>{u"\u0434\u043E", u"abcd"});
  // The two-unit Cyrillic term does not count towards the minimum, which is therefore 4 and not 2.
  EXPECT_EQ(search.MinLen(), 4);
  EXPECT_FALSE(search.Matches(u"\u0434\u043E\u043C\u0430"));
  EXPECT_TRUE(search.Matches(u"ABCDE"));
  const TFastStringBeginSearch none(std::vector<Text>{});
  EXPECT_FALSE(none.Matches(u"anything"));
}

// Terms that branch at every depth, repeat, and end inside one another: each
// text built from their pieces is answered as a plain walk over the terms would.
TEST(FastStringBeginSearch, AnswersAsAPlainWalkOverItsTerms) {
  const std::vector<Text> terms = {u"ab", u"abc", u"abd", u"ABD", u"b", u"bzz", u"ba", u"c.x", u"c-x", u"zzzz", u"a\\b"};
  const TFastStringBeginSearch search(terms);
  auto longest = [&terms](TextView text) {
    int32_t found = 0;
    for (const Text& term : terms)
      if (term.size() <= text.size() && FastSameText(text.substr(0, term.size()), term))
        found = std::max(found, static_cast<int32_t>(term.size()));
    return found;
  };
  // Twelve pieces in three places give 1728 texts of at most three units. "zzz" walks three units
  // into "zzzz" and must still answer 0.
  const std::vector<Text> pieces = {u"", u"a", u"A", u"b", u"c", u"d", u"z", u".", u"-", u"x", u"\\", u"\u0434"};
  for (const Text& p1 : pieces)
    for (const Text& p2 : pieces)
      for (const Text& p3 : pieces) {
        const Text text = p1 + p2 + p3;
        EXPECT_EQ(search.LongestMatch(text), longest(text)) << ::testing::PrintToString(text);
        // The two queries can be tied together like this because no term here is empty, so a match
        // has a length above 0.
        EXPECT_EQ(search.Matches(text), longest(text) > 0) << ::testing::PrintToString(text);
      }
}
