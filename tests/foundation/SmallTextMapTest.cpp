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

// A shrunk map, at the sizes where its packed table is barely or well filled,
// answers every key and miss as before and goes on taking keys; a cleared one
// starts again.
TEST(SmallTextMap, ShrinkingKeepsEveryAnswerAtEverySize) {
  for (const int count : {0, 1, 6, 7, 12, 43, 48, 49, 500}) {
    SCOPED_TRACE(count);
    TSmallTextMap map;
    std::unordered_map<Text, Text> plain;
    auto add = [&map, &plain](const Text& key, const Text& value) {
      map.AddValue(key, value);
      plain[FastLowerCase(key)] = value;
    };
    for (int i = 0; i < count; ++i) add(u"C:\\Vendor\\Item " + IntToStr(i), IntToStr(i));
    map.ShrinkToFit();
    auto expectAll = [&map, &plain](int probes) {
      ASSERT_EQ(map.Count(), static_cast<int32_t>(plain.size()));
      for (const auto& [key, expected] : plain) {
        Text value;
        ASSERT_TRUE(map.TryGetValue(FastUpperCase(key), value)) << ::testing::PrintToString(key);
        EXPECT_EQ(value, expected);
      }
      for (int i = 0; i < probes; ++i) EXPECT_FALSE(map.Exists(u"c:\\vendor\\item " + IntToStr(i) + u"x"));
    };
    expectAll(count);
    for (int i = 0; i < 20; ++i) add(u"C:\\Vendor\\Item " + IntToStr(count + i), u"later");
    add(u"C:\\Vendor\\Item 0", u"replaced");
    expectAll(count + 20);
    map.ShrinkToFit();
    expectAll(count + 20);
    map.Clear();
    EXPECT_FALSE(map.Exists(u"c:\\vendor\\item 0"));
  }
}
