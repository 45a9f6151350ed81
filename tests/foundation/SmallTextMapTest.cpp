#include <gtest/gtest.h>

#include <unordered_map>

#include "SearchTestSupport.h"
#include "foundation/containers/SmallTextMap.h"
#include "foundation/text/FastStringCaseUtils.h"

// It stands in for the slotted dictionary where a container holds a few keys:
// the same answers, keys of 255 units and more included.
TEST(SmallTextMap, AnswersAsThePlainMapOverGeneratedKeysOfManyLengths) {
  search_test::Rng rng(41);
  TSmallTextMap map;
  std::unordered_map<Text, Text> plain;
  for (int i = 0; i < 3000; ++i) {
    Text key = search_test::RandomText(rng, 1, 12);
    if (i % 50 == 0) key += Text(250 + rng.Below(20), u'x');
    map.AddValue(key, IntToStr(i));
    plain[FastLowerCase(key)] = IntToStr(i);
  }
  EXPECT_EQ(map.Count(), static_cast<int32_t>(plain.size()));
  for (int i = 0; i < 6000; ++i) {
    Text probe = search_test::RandomText(rng, 1, 13);
    if (i % 40 == 0) probe += Text(250 + rng.Below(20), u'X');
    Text value = u"unchanged";
    const auto it = plain.find(FastLowerCase(probe));
    ASSERT_EQ(map.TryGetValue(probe, value), it != plain.end()) << ::testing::PrintToString(probe);
    EXPECT_EQ(map.Exists(probe), it != plain.end());
    EXPECT_EQ(value, it != plain.end() ? it->second : Text(u"unchanged"));
  }
}

TEST(SmallTextMap, IgnoresEmptyKeysReplacesValuesAndForgetsOnClear) {
  TSmallTextMap map;
  map.AddValue(u"", u"x");
  EXPECT_EQ(map.Count(), 0);
  EXPECT_FALSE(map.Exists(u""));
  map.AddValue(u"C:\\Program Files\\Contoso\\", u"first");
  map.AddValue(u"c:\\program files\\contoso\\", u"second");
  Text value;
  ASSERT_TRUE(map.TryGetValue(u"C:\\PROGRAM FILES\\CONTOSO\\", value));
  EXPECT_EQ(value, u"second");
  EXPECT_EQ(map.Count(), 1);
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
  EXPECT_FALSE(map.Exists(u"c:\\program files\\contoso\\"));
  map.AddValue(u"c:\\program files\\contoso\\", u"");
  EXPECT_TRUE(map.TryGetValue(u"C:\\Program Files\\Contoso\\", value));
  EXPECT_EQ(value, u"");
}
