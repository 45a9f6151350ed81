#include <gtest/gtest.h>

#include <vector>

#include "foundation/search/FastStringBeginSearch.h"

TEST(FastStringBeginSearch, AnswersWhetherATextBeginsWithATerm) {
  const TFastStringBeginSearch search(std::vector<Text>{u"tmp", u"temp", u""});
  EXPECT_EQ(search.MinLen(), 3);
  const std::vector<std::pair<Text, bool>> cases = {
      {u"TMP_install", true}, {u"tm", false},        {u"tex", false},   {u"Temporary", true},
      {u"tmp", true},         {u"\u0434tmp", false}, {u"", false},      {u"xtmp", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(search.Matches(text), expected) << ::testing::PrintToString(text);
}

TEST(FastStringBeginSearch, TellsTheLongestTermATextBeginsWith) {
  const TFastStringBeginSearch search(std::vector<Text>{u"sys", u"system", u"system.", u"hklm\\"});
  const std::vector<std::pair<Text, int32_t>> cases = {
      {u"System.Foo", 7}, {u"systemx", 6}, {u"sysx", 3}, {u"sy", 0},
      {u"HKLM\\x", 5},    {u"hklm", 0},    {u"", 0},     {u"sys\u0434", 3},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(search.LongestMatch(text), expected) << ::testing::PrintToString(text);
}

TEST(FastStringBeginSearch, TermsOutsideTheByteRangeAreLeftOut) {
  const TFastStringBeginSearch search(std::vector<Text>{u"\u0434\u043E", u"abcd"});
  EXPECT_EQ(search.MinLen(), 4);
  EXPECT_FALSE(search.Matches(u"\u0434\u043E\u043C\u0430"));
  EXPECT_TRUE(search.Matches(u"ABCDE"));
  const TFastStringBeginSearch none(std::vector<Text>{});
  EXPECT_FALSE(none.Matches(u"anything"));
}
