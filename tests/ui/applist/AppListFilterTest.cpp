/*
 * Checks which programs the list shows and in what order. Visibility is decided from the type
 * boxes and filters for a given time, and the order from a comparison whose sign, and sometimes
 * exact value, is tested. Two further functions depend on the settings alone: a state text that
 * must differ when an input differs, and the question whether sizes are needed. The tests start
 * from settings that show everything and change one thing at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "ui/applist/AppListFilter.h"

namespace {

TAppListFilterSettings AllShown() {
  TAppListFilterSettings settings;
  settings.AppTypes.fill(true);
  settings.SortMode = tsName1;
  return settings;
}

// The defaults pass every filter: 50 MB is not small, 45000 is half a day before kNow, and the
// publisher is not Microsoft.
TAppFilterFacts Facts(TAppType type, float sizeMB = 50, TDateTime installed = 45000, TextView publisher = u"Acme") {
  return TAppFilterFacts{type, Text(publisher), sizeMB, installed};
}

// Size 0 and date 0 stand for unknown, and the comparison then falls back to the name.
TAppListItem Row(TextView name, uint64_t size = 0, TDateTime installed = 0, TextView publisher = u"") {
  TAppListItem item;
  item.AppName = Text(name);
  item.AppPublisher = Text(publisher);
  item.SizeInt = size;
  item.Installed = installed;
  return item;
}

// Dates count in days, so the fraction .5 is noon.
constexpr TDateTime kNow = 45000.5;

}  // namespace

TEST(AppListFilterTest, TypeBoxesDecideFirst) {
  TAppListFilterSettings settings = AllShown();
  EXPECT_TRUE(Filter_IsAppVisible(Facts(TAppType::appNormal), settings, kNow));
  // A type without a box stays hidden even when every box is checked.
  EXPECT_FALSE(Filter_IsAppVisible(Facts(TAppType::appNotSet), settings, kNow));
  settings.AppTypes[*TopBarAppTypePosition(TAppType::appNormal)] = false;
  EXPECT_FALSE(Filter_IsAppVisible(Facts(TAppType::appNormal), settings, kNow));
  EXPECT_TRUE(Filter_IsAppVisible(Facts(TAppType::appSteamGame), settings, kNow));
  settings.AppTypes.fill(false);
  for (const TTopBarAppTypeBox& box : TopBarAppTypeBoxes())
    EXPECT_FALSE(Filter_IsAppVisible(Facts(box.AppType), settings, kNow));
}

TEST(AppListFilterTest, EveryTypeButNotSetHasOneBox) {
  // The loop runs over all values below appNotSet, so it relies on that being the last one of the
  // enumeration.
  for (int32_t t = 0; t < static_cast<int32_t>(TAppType::appNotSet); ++t)
    EXPECT_TRUE(TopBarAppTypePosition(static_cast<TAppType>(t)).has_value()) << t;
  EXPECT_EQ(TopBarAppTypePosition(TAppType::appSteamGame), 2);
  EXPECT_EQ(TopBarAppTypePosition(TAppType::appPortAppsComApp), 16);
}

TEST(AppListFilterTest, NoMicrosoftMatchesPublisherStartIgnoringCase) {
  TAppListFilterSettings settings = AllShown();
  settings.Filters[tfNoMicrosoft] = true;
  EXPECT_FALSE(Filter_IsAppVisible(Facts(TAppType::appNormal, 50, 45000, u"MICROSOFT Corporation"), settings, kNow));
  EXPECT_TRUE(Filter_IsAppVisible(Facts(TAppType::appNormal, 50, 45000, u"Not Microsoft"), settings, kNow));
  // A publisher shorter than the word looked for does not match.
  EXPECT_TRUE(Filter_IsAppVisible(Facts(TAppType::appNormal, 50, 45000, u"Micro"), settings, kNow));
}

TEST(AppListFilterTest, NoSmallHidesBelowTenMegabytes) {
  TAppListFilterSettings settings = AllShown();
  settings.Filters[tfNoSmall] = true;
  EXPECT_FALSE(Filter_IsAppVisible(Facts(TAppType::appNormal, 9.9f), settings, kNow));
  EXPECT_TRUE(Filter_IsAppVisible(Facts(TAppType::appNormal, 10.0f), settings, kNow));
  // NaN is not below 10 in any comparison, so a rule that only hides sizes below 10 would show
  // this program; it has to be hidden.
  EXPECT_FALSE(Filter_IsAppVisible(Facts(TAppType::appNormal, std::nanf("")), settings, kNow));
}

TEST(AppListFilterTest, OnlyNewKeepsFewerThanEightDays) {
  TAppListFilterSettings settings = AllShown();
  settings.Filters[tfOnlyNew] = true;
  // 7 days and 23 hours still counts as new, exactly 8 days does not. Date 0 lies some 45000 days
  // back and is hidden too.
  EXPECT_TRUE(Filter_IsAppVisible(Facts(TAppType::appNormal, 50, kNow - 7 - 23.0 / 24), settings, kNow));
  EXPECT_FALSE(Filter_IsAppVisible(Facts(TAppType::appNormal, 50, kNow - 8), settings, kNow));
  EXPECT_FALSE(Filter_IsAppVisible(Facts(TAppType::appNormal, 50, 0), settings, kNow));
}

TEST(AppListFilterTest, StateChangesWithEveryInput) {
  const TAppListFilterSettings base = AllShown();
  const Text baseState = Filter_GetState(base);
  EXPECT_EQ(baseState, Filter_GetState(AllShown()));
  TAppListFilterSettings changed = base;
  changed.Include = u"x";
  EXPECT_NE(Filter_GetState(changed), baseState);
  // Going back to the base before each change makes sure that a difference comes from that one
  // input.
  changed = base;
  changed.Exclude = u"x";
  EXPECT_NE(Filter_GetState(changed), baseState);
  changed = base;
  changed.AppTypes[16] = false;
  EXPECT_NE(Filter_GetState(changed), baseState);
  changed = base;
  changed.Filters[2] = true;
  EXPECT_NE(Filter_GetState(changed), baseState);
  changed = base;
  changed.SortMode = tsAge2;
  EXPECT_NE(Filter_GetState(changed), baseState);
  // The separators inside the texts cannot make two inputs meet.
  TAppListFilterSettings a = base, b = base;
  a.Include = u"a;";
  a.Exclude = u"b";
  b.Include = u"a";
  b.Exclude = u";b";
  // Simply joined with a semicolon, both pairs would read "a;;b".
  EXPECT_NE(Filter_GetState(a), Filter_GetState(b));
}

TEST(AppListFilterTest, NameOrderIsNaturalAndIgnoresCase) {
  // Digits compare as a number, so 2 comes before 10, although "1" sorts before "2" as text.
  EXPECT_LT(AppsListCompare(Row(u"app2"), Row(u"App10"), tsName1), 0);
  EXPECT_GT(AppsListCompare(Row(u"app2"), Row(u"App10"), tsName2), 0);
  EXPECT_LT(AppsListCompare(Row(u"Tool", 0, 0, u"Alpha"), Row(u"Tool", 0, 0, u"Beta"), tsName1), 0);
  // A name sorts before its extensions, whatever the publishers.
  EXPECT_LT(AppsListCompare(Row(u"Foomark", 0, 0, u"Zeta"), Row(u"Foomark Tools", 0, 0, u"Alpha"), tsName1), 0);
  EXPECT_LT(AppsListCompare(Row(u"Foomark"), Row(u"Foomark Tools"), tsName1), 0);
  EXPECT_GT(AppsListCompare(Row(u"Foomark"), Row(u"Foomark Tools"), tsName2), 0);
  // Without a sort mode all rows are equal, whatever their names.
  EXPECT_EQ(AppsListCompare(Row(u"b"), Row(u"a"), std::nullopt), 0);
}

TEST(AppListFilterTest, SizeOrder) {
  // Both unknown: by name; one unknown: by the recorded size.
  EXPECT_LT(AppsListCompare(Row(u"a", 3), Row(u"b", 9), tsSize1), 0);
  // The sign is the same in both directions: the fallback to the name is not reversed along with
  // the size order.
  EXPECT_LT(AppsListCompare(Row(u"a", 3), Row(u"b", 9), tsSize2), 0);
  EXPECT_GT(AppsListCompare(Row(u"a", 3), Row(u"b", 5000), tsSize1), 0);
  EXPECT_LT(AppsListCompare(Row(u"a", 3), Row(u"b", 5000), tsSize2), 0);
  // Unsigned sizes far apart neither wrap nor overflow.
  const uint64_t huge = std::numeric_limits<uint64_t>::max();
  // A difference too large for the result is cut to 2147483646 and keeps its sign. In the last
  // case below, 5000000000 - 100 reduced to 32 bits would give 705032604, which looks like an
  // ordinary difference.
  EXPECT_EQ(AppsListCompare(Row(u"a", huge), Row(u"b", 100), tsSize2), 2147483646);
  EXPECT_EQ(AppsListCompare(Row(u"a", 100), Row(u"b", huge), tsSize2), -2147483646);
  EXPECT_EQ(AppsListCompare(Row(u"a", 100), Row(u"b", huge), tsSize1), 2147483646);
  EXPECT_EQ(AppsListCompare(Row(u"a", 5000000000ULL), Row(u"b", 100), tsSize1), -2147483646);
}

TEST(AppListFilterTest, AgeOrderInWholeDays) {
  EXPECT_EQ(AppsListCompare(Row(u"a", 0, 45000.0), Row(u"b", 0, 45000.4), tsAge1), 0);
  EXPECT_EQ(AppsListCompare(Row(u"a", 0, 45000.5), Row(u"b", 0, 45000.0), tsAge2), 0);  // half to even
  // The result is the difference in days, not just a sign. tsAge1 puts the newer program first, so
  // it returns the same 3 with a minus.
  EXPECT_EQ(AppsListCompare(Row(u"a", 0, 45003.0), Row(u"b", 0, 45000.0), tsAge2), 3);
  EXPECT_EQ(AppsListCompare(Row(u"a", 0, 45003.0), Row(u"b", 0, 45000.0), tsAge1), -3);
  EXPECT_LT(AppsListCompare(Row(u"a"), Row(u"b"), tsAge1), 0);  // no dates: by name
  // A program without a date counts as the oldest, so it comes first when the oldest lead.
  EXPECT_LT(AppsListCompare(Row(u"a", 0, 0), Row(u"b", 0, 45000.0), tsAge2), 0);
}

TEST(AppListFilterTest, ModifiedClickChecksOnlyTheClickedBox) {
  TAppListFilterSettings settings = AllShown();
  // The call takes a position, not a type, and clears the other boxes that AllShown had checked.
  CheckOnly(settings.AppTypes, *TopBarAppTypePosition(TAppType::appSteamGame));
  for (const TTopBarAppTypeBox& box : TopBarAppTypeBoxes())
    EXPECT_EQ(settings.AppTypes[*TopBarAppTypePosition(box.AppType)], box.AppType == TAppType::appSteamGame);
}

TEST(AppListFilterTest, SizesAreNeededBySizeSortsTheSmallFilterAndSearches) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*change)(TAppListFilterSettings&);
    bool needs;
  };
  // Each row changes the base settings in one respect. Searches are included because they can be
  // for a size, as the texts "2 MB" and "KB" are.
  const Case cases[] = {
      {"name order", [](TAppListFilterSettings&) {}, false},
      {"no order", [](TAppListFilterSettings& s) { s.SortMode.reset(); }, false},
      {"age order", [](TAppListFilterSettings& s) { s.SortMode = tsAge2; }, false},
      {"other filters", [](TAppListFilterSettings& s) { s.Filters[tfNoMicrosoft] = s.Filters[tfOnlyNew] = true; }, false},
      {"largest first", [](TAppListFilterSettings& s) { s.SortMode = tsSize1; }, true},
      {"smallest first", [](TAppListFilterSettings& s) { s.SortMode = tsSize2; }, true},
      {"small programs hidden", [](TAppListFilterSettings& s) { s.Filters[tfNoSmall] = true; }, true},
      {"a search", [](TAppListFilterSettings& s) { s.Include = u"2 MB"; }, true},
      {"an exclusion", [](TAppListFilterSettings& s) { s.Exclude = u"KB"; }, true},
  };
  for (const Case& c : cases) {
    TAppListFilterSettings settings = AllShown();
    c.change(settings);
    EXPECT_EQ(Filter_NeedsSizes(settings), c.needs) << c.what;
  }
}
