// The search anchored at a colon or backslash answers as the folded search does.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// The search compares the anchor unit exactly: that holds only while no other
// unit folds onto it.
TEST(UnitAnchoredSearchTest, NoOtherUnitFoldsOntoTheAnchors) {
  for (char16_t anchor : kAnchorUnits)
    for (uint32_t u = 0; u < 0x10000; ++u)
      EXPECT_TRUE(u == anchor || FoldLower(static_cast<char16_t>(u)) != anchor) << u << " onto " << int{anchor};
}

// Patterns and texts shorter and longer than a block of eight or sixteen,
// with anchors first, inside and last, patterns of anchors only, case and the
// Kelvin sign and dotted capital I next to the letters they resemble, bars
// beside backslashes, and no anchor at all.
const Text kSearchedPatterns[] = {u"\\",          u":\\",         u"\\users\\", u"\\appdata\\", u"manager\\",
                                  u"\\ :",        u"c:\\program", u"\\K\\",     u"\\Iİ",        u"extension",
                                  u"\\download", u"a:",          u"(",         u"}",          u"inf,%",      u".exe",
                                  u"c__users_",   u"\\\\",       u"._",        u"\\\u212Ay\\"};
const Text kSearchedTexts[] = {u"",
                               u"\\",
                               u"c:",
                               u"C:\\Users\\Bob\\AppData\\Roaming\\Foo\\users\\x",
                               u"d:\\x\\USERS\\\\users\\y\\uSeRs\\",
                               u"hkey_local_machine\\software\\Download Manager\\idm\\ : c:\\program files\\a.exe",
                               u"\\\u212A\\k\\K\\\u0130i\\ii\\ :\\ :",
                               u"\\appdata\\",
                               u"xxxxxxxxxxxxxxxxxxxxxxx\\download",
                               u"EXTENSIONS\\a:\\b:",
                               u"{x}(y)_z%\u00E9,%inf,%.EXE.exe(tm)C__USERS_a",
                               u"c:\\a\\\\b\\k\\\\\\_._\\users|\\USERS\\|\\\u212A\\\\ky\\\\KY\\x\\y\\z\\._\\appdata\\"};

// Every start position of every pattern over every text.
TEST(UnitAnchoredSearchTest, AnswersAsTheFoldedSearchAtEveryStart) {
  for (const Text& pattern : kSearchedPatterns)
    for (const Text& text : kSearchedTexts)
      for (int32_t from = -1; from <= static_cast<int32_t>(text.size()) + 2; ++from)
        EXPECT_EQ(PosByUnit(TextView(pattern), text, from), FastPosText(pattern, text, from))
            << ::testing::PrintToString(pattern) << " in " << ::testing::PrintToString(text) << " from " << from;
}

// One walk for several patterns answers as a search for each: every anchored
// pattern alone and beside the next one, over every text.
TEST(UnitAnchoredSearchTest, AnyOfSeveralAnswersAsASearchForEach) {
  constexpr TUnitSet<10> kAnchors({u':', u'\\', u'{', u'}', u'(', u')', u'_', u'%', u',', u'.'});
  std::vector<TUnitPattern> anchored;
  for (const Text& pattern : kSearchedPatterns)
    if (TUnitPattern(pattern).anchor != TextView::npos) anchored.emplace_back(pattern);
  ASSERT_GT(anchored.size(), 10u);
  for (size_t k = 0; k < anchored.size(); ++k) {
    const std::span<const TUnitPattern> some(anchored.data() + k, k + 1 < anchored.size() ? 2 : 1);
    for (const Text& text : kSearchedTexts) {
      bool any = false;
      for (const TUnitPattern& pattern : some) any = any || FastPosText(pattern.text, text) > 0;
      EXPECT_EQ(ContainsAnyByUnits(some, kAnchors, text), any)
          << ::testing::PrintToString(Text(some.front().text)) << " in " << ::testing::PrintToString(text);
    }
  }
}

TEST(UnitAnchoredSearchTest, NextUnitFindsTheFirstAtOrAfterTheStart) {
  const Text text = u"a\\bcdefghijklmnop\\q\\";
  EXPECT_EQ(NextUnit(text, u'\\'), 1u);
  EXPECT_EQ(NextUnit(text, u'\\', 2), 17u);
  EXPECT_EQ(NextUnit(text, u'\\', 18), 19u);
  EXPECT_EQ(NextUnit(text, u'\\', 20), TextView::npos);
  EXPECT_EQ(NextUnit(text, u':'), TextView::npos);
  EXPECT_EQ(NextUnit(TextView(), u'\\'), TextView::npos);
}

}  // namespace
