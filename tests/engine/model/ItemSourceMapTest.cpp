// The item map gives back each item's step exactly as recorded, however the
// steps' texts are shared with the ones recorded before them.
#include "engine/model/record/ItemSourceMap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

Text Step(int turn, int item) {
  // A few steps take turns, each naming the program, then the item that led to it.
  static const Text kSteps[] = {u"FindApp_AddDataToAppIfExists-1: Zentrivo, ExistingData_Orig: ",
                                u"FindApp_AddDataToAppIfExists_ByName-1: Zentrivo, ExistingData_Orig: ",
                                u"CallerID: FindApps_Registry_Uninstall", u""};
  const Text& step = kSteps[turn % 4];
  return turn % 4 >= 2 ? step : step + u"C:\\Tools\\Zentrivo\\file" + Text(u"0123456789").substr(item % 10, 1);
}

TEST(ItemSourceMap, EveryItemKeepsItsOwnStepThroughLongRunsOfSharedTexts) {
  TItemSourceMap map;
  std::map<Text, Text> expected;  // by the item's lower-case image
  // Long enough that texts built on texts run past the depth at which one is held whole.
  for (int i = 0; i < 200; ++i) {
    const Text item = u"C:\\Tools\\Zentrivo\\Item" + Text(std::u16string(1, static_cast<char16_t>(u'A' + i % 26))) +
                      Text(std::u16string(1, static_cast<char16_t>(u'a' + i / 26)));
    Text lower = item;
    for (char16_t& c : lower) c = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
    // Some steps end in the item's own text, or in another item's.
    const Text step = i % 5 == 4   ? u"FindApp_AddDataToAppIfExists-1: Zentrivo, ExistingData_Orig: " + lower
                      : i % 5 == 3 ? u"ByName: " + lower.substr(0, lower.size() - 1) + u"a"
                                   : Step(i % 7 == 0 ? i / 7 : i % 3, i);
    map.AddValue(item, step);
    expected[lower] = step;
  }
  // A later step replaces an item's earlier one, whatever the case of the item.
  map.AddValue(u"c:\\tools\\zentrivo\\itemaa", u"replaced");
  expected[u"c:\\tools\\zentrivo\\itemaa"] = u"replaced";
  map.AddValue(u"", u"not stored");
  // Items of other folders between them, as the passes interleave them.
  for (int i = 0; i < 40; ++i) {
    const Text item = u"HKEY_LOCAL_MACHINE\\Software\\Zentrivo\\Key" + IntToStr(i);
    map.AddValue(item, Step(i % 3, i));
    Text lower = item;
    for (char16_t& c : lower) c = static_cast<char16_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
    expected[lower] = Step(i % 3, i);
  }

  const auto check = [&](const char* when) {
    ASSERT_EQ(map.Count(), static_cast<int32_t>(expected.size())) << when;
    for (const auto& [item, step] : expected) {
      Text found = u"unchanged";
      ASSERT_TRUE(map.TryGetValue(item, found)) << when;
      EXPECT_EQ(found, step) << when;
    }
    Text absent = u"unchanged";
    EXPECT_FALSE(map.TryGetValue(u"c:\\tools\\zentrivo\\missing", absent));
    EXPECT_EQ(absent, u"unchanged");
    // Items are held on the ones before them: a difference in the shared folder is a miss too.
    EXPECT_FALSE(map.Exists(u"C:\\Tools\\Zentrivx\\ItemAa"));
    EXPECT_FALSE(map.Exists(u"D:\\Tools\\Zentrivo\\ItemAb"));
    std::map<Text, Text> visited;
    map.ForEachKey([&](TextView item) { visited.emplace(Text(item), Text()); });
    ASSERT_EQ(visited.size(), expected.size()) << when;
    for (auto v = visited.begin(), e = expected.begin(); v != visited.end(); ++v, ++e) EXPECT_EQ(v->first, e->first);
  };
  check("while recording");
  map.ShrinkToFit();
  check("after shrinking");
  // Recording goes on after a shrink.
  map.AddValue(u"C:\\Later", Step(0, 3));
  expected[u"c:\\later"] = Step(0, 3);
  check("recording after shrinking");
  // Shrunk again, items held on ones after them are sorted in once more.
  map.ShrinkToFit();
  check("shrunk twice");
  map.AddValue(u"C:\\Tools\\Zentrivo\\ItemAb", u"replaced after shrinking");
  expected[u"c:\\tools\\zentrivo\\itemab"] = u"replaced after shrinking";
  check("replaced after shrinking");
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
}

// The look back keeps its latest texts in one block: a text far longer than the
// rest, coming between short ones, and runs of texts that wrap around the block
// leave every item its own step.
TEST(ItemSourceMap, LongTextsAmongShortOnesKeepTheirSteps) {
  TItemSourceMap map;
  std::map<Text, Text> expected;
  for (int i = 0; i < 120; ++i) {
    const Text folder = i % 9 == 4 ? u"c:\\" + Text(static_cast<size_t>(900 + i), u'w') : u"c:\\data\\qorvane";
    const Text item = folder + u"\\item" + IntToStr(i % 40);
    const Text step = (i % 11 == 5 ? Text(size_t{700}, u's') : u"step ") + IntToStr(i % 3) + u": " + item;
    map.AddValue(item, step);
    expected[item] = step;
  }
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(map.Count(), static_cast<int32_t>(expected.size()));
    for (const auto& [item, step] : expected) {
      Text found;
      ASSERT_TRUE(map.TryGetValue(item, found)) << item.size();
      EXPECT_EQ(found, step);
    }
    map.ShrinkToFit();
  }
}

// Maps are packed one after another at the scan's end: a smaller map packed
// after a larger one keeps its own items. The smaller one's two alike items
// stand too far apart to be held on each other while recording, so packing
// sorts them together.
TEST(ItemSourceMap, MapPackedAfterALargerOneKeepsItsOwnItems) {
  TItemSourceMap larger;
  for (int i = 0; i < 60; ++i) larger.AddValue(u"C:\\Program Files\\Qorvane\\Longer\\Item" + IntToStr(i), u"step");
  larger.ShrinkToFit();
  TItemSourceMap smaller;
  std::map<Text, Text> expected;
  const auto add = [&](const Text& item, const Text& lower) {
    smaller.AddValue(item, u"step of " + item);
    expected[lower] = u"step of " + item;
  };
  add(u"D:\\Keep\\Alpha", u"d:\\keep\\alpha");
  for (int i = 0; i < 20; ++i) add(u"E:\\" + IntToStr(i), u"e:\\" + IntToStr(i));
  add(u"D:\\Keep\\AlphB", u"d:\\keep\\alphb");
  smaller.ShrinkToFit();
  std::map<Text, Text> found;
  smaller.ForEachKey([&](TextView item) {
    Text step;
    EXPECT_TRUE(smaller.TryGetValue(item, step));
    found.emplace(Text(item), step);
  });
  EXPECT_EQ(found, expected);
  Text step;
  EXPECT_TRUE(larger.TryGetValue(u"c:\\program files\\qorvane\\longer\\item59", step));
  EXPECT_EQ(step, u"step");
}

}  // namespace
