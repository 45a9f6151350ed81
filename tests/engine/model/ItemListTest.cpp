// A program's item list answers as the sorted string list it replaces, though
// it holds only numbers into the program's item map, which re-encodes its texts.
#include "engine/model/record/ItemList.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "foundation/containers/StringListTools.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// Paths that share long beginnings, and the units the word sort treats apart
// (hyphens and apostrophes ignored at first, digits before letters).
const Text kItems[] = {
    u"c:\\program files\\acme\\tool\\",
    u"c:\\program files\\acme\\tool\\bin\\",
    u"c:\\program files\\acme\\tool-kit\\",
    u"c:\\program files\\acme\\toolkit\\",
    u"c:\\program files\\acme\\tool's data\\",
    u"c:\\program files\\acme\\2tool\\",
    u"c:\\program files\\acme\\_tool\\",
    u"c:\\program files\\acme\\tool\\tool.exe",
    u"c:\\users\\ann\\appdata\\roaming\\acme\\",
    u"hkey_current_user\\software\\acme\\tool\\",
    u"hkey_current_user\\software\\acme\\tool\\ : path",
    u"c:\\program files\\acme\\\u00e9tool\\",
};

void ExpectSame(const TItemList& list, const TStringList& expected, const char* when) {
  EXPECT_EQ(list.Strings(), expected.Strings()) << when;
  ASSERT_EQ(list.Count(), expected.Count()) << when;
  for (int32_t i = 0; i < expected.Count(); ++i) EXPECT_EQ(list[i], expected[i]) << when;
}

TEST(ItemList, KeepsTheStringListsOrderThroughAddsDeletesAndTheMapsReencoding) {
  TItemSourceMap map;
  TItemList list(map);
  TStringList expected = SortedUniqueList();
  // Out of order, each twice, with steps recorded between them as the program does.
  for (size_t k = 0; k < std::size(kItems); ++k) {
    const Text& item = kItems[(k * 5) % std::size(kItems)];
    map.AddValue(item, u"step " + item);
    EXPECT_EQ(list.Add(item), expected.Add(item)) << TextToUtf8(item);
    EXPECT_EQ(list.Add(item), -1) << "listed once";
  }
  ExpectSame(list, expected, "added");
  map.ShrinkToFit();
  ExpectSame(list, expected, "after the map re-encoded its items");

  for (const Text& gone : {kItems[1], kItems[4]}) {
    const int32_t at = list.IndexOf(gone);
    ASSERT_GE(at, 0);
    ASSERT_EQ(at, expected.IndexOf(gone));
    list.Delete(at);
    expected.Delete(at);
  }
  ExpectSame(list, expected, "after deletes");
  EXPECT_EQ(list.Add(kItems[1]), expected.Add(kItems[1])) << "listed again in its place";
  ExpectSame(list, expected, "re-added");
  EXPECT_EQ(list.ToStringList().Strings(), expected.Strings());

  // A walk that records more items as it goes, as the expansion does, reads each text whole.
  std::vector<Text> walked;
  int n = 0;
  for (const Text& item : list) {
    walked.push_back(item);
    map.AddValue(item + u"sub" + IntToStr(n++) + u"\\deeper", u"step");
  }
  EXPECT_EQ(walked, expected.Strings());
}

// A listed item offered again is turned away wherever it stands in a long list,
// in any spelling, before and after the map re-encodes its items.
TEST(ItemList, TurnsAwayEveryListedItemWhereverItStands) {
  TItemSourceMap map;
  TItemList list(map);
  TStringList expected = SortedUniqueList();
  std::vector<Text> items;
  for (const Text& base : kItems)
    for (int i = 0; i < 25; ++i) items.push_back(base + (i % 2 ? u"x-" : u"x") + IntToStr(i * 7 % 25));
  // Stepping by a number prime to the count visits every item out of order.
  const auto offered = [&items](size_t k, size_t step) -> const Text& { return items[(k * step) % items.size()]; };
  for (size_t k = 0; k < items.size(); ++k) {
    map.AddValue(offered(k, 37), u"step");
    ASSERT_EQ(list.Add(offered(k, 37)), expected.Add(offered(k, 37)));
  }
  ExpectSame(list, expected, "added");
  const auto offerAll = [&](const char* when) {
    for (size_t k = 0; k < items.size(); ++k) {
      const Text& item = offered(k, 101);
      EXPECT_EQ(list.Add(item), -1) << when << ": " << TextToUtf8(item);
      EXPECT_EQ(list.AddNumber(map.Hold(FastUpperCase(item))), -1) << when << ": " << TextToUtf8(item);
      EXPECT_EQ(list.AddNumber(map.Hold(item), item), -1) << when << ": " << TextToUtf8(item);
    }
    ExpectSame(list, expected, when);
  };
  offerAll("offered again");
  map.ShrinkToFit();
  offerAll("offered again after the map re-encoded its items");
}

TEST(ItemList, LooksUpIgnoringCaseAndOnlyWhatItLists) {
  TItemSourceMap map;
  TItemList dirs(map);
  TItemList files(map);
  map.AddValue(u"c:\\tools\\acme\\", u"step");
  map.AddValue(u"c:\\tools\\acme\\a.ini", u"step");
  dirs.Add(u"c:\\tools\\acme\\");
  files.Add(u"c:\\tools\\acme\\a.ini");
  struct TCase {
    TextView query;
    int32_t inDirs;
    int32_t inFiles;
  } cases[] = {
      {u"C:\\Tools\\ACME\\", 0, -1},
      {u"c:\\tools\\acme\\A.INI", -1, 0},
      {u"c:\\tools\\acme", -1, -1},  // in neither, nor in the map
      {u"c:\\tools\\acme\\b.ini", -1, -1},
      {u"", -1, -1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(dirs.IndexOf(c.query), c.inDirs) << TextToUtf8(c.query);
    EXPECT_EQ(files.IndexOf(c.query), c.inFiles) << TextToUtf8(c.query);
  }
}

// A list may name a spelling the program never recorded (a folder's closing
// backslash): the map holds it for the list, yet knows no step for it until one is recorded.
TEST(ItemList, AnItemListedWithoutAStepStaysOutOfTheMapsAnswers) {
  TItemSourceMap map;
  TItemList dirs(map);
  map.AddValue(u"c:\\tools\\acme", u"offered as a file");
  dirs.Add(u"c:\\tools\\acme\\");
  const auto check = [&](const char* when) {
    EXPECT_EQ(dirs.Strings(), std::vector<Text>{u"c:\\tools\\acme\\"}) << when;
    EXPECT_FALSE(map.Exists(u"c:\\tools\\acme\\")) << when;
    Text step = u"unchanged";
    EXPECT_FALSE(map.TryGetValue(u"c:\\tools\\acme\\", step)) << when;
    EXPECT_EQ(step, u"unchanged") << when;
    EXPECT_EQ(map.Count(), 1) << when;
    std::vector<Text> keys;
    map.ForEachKey([&](TextView key) { keys.emplace_back(key); });
    EXPECT_EQ(keys, std::vector<Text>{u"c:\\tools\\acme"}) << when;
  };
  check("while recording");
  map.ShrinkToFit();
  check("shrunk");

  map.AddValue(u"C:\\Tools\\Acme\\", u"recorded later");
  Text step;
  EXPECT_TRUE(map.TryGetValue(u"c:\\tools\\acme\\", step));
  EXPECT_EQ(step, u"recorded later");
  EXPECT_EQ(map.Count(), 2);
  EXPECT_EQ(dirs.IndexOf(u"c:\\tools\\acme\\"), 0) << "still the same item";
}

// Numbers listed with the image the caller holds land where the read-back texts would put them.
TEST(ItemList, PlacesANumberByTheImageGivenWithIt) {
  TItemSourceMap map;
  TItemList byImage(map);
  TStringList expected = SortedUniqueList();
  for (size_t k = 0; k < 2 * std::size(kItems); ++k) {
    const Text& item = kItems[(k * 5) % std::size(kItems)];
    const auto number = static_cast<uint32_t>(map.AddValue(item, u"step"));
    EXPECT_EQ(byImage.AddNumber(number, item), expected.Add(item)) << TextToUtf8(item);
  }
  ExpectSame(byImage, expected, "added by image");
}

}  // namespace
