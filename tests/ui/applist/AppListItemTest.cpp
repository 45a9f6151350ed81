/*
 * Checks the text a list row shows: the size with its unit, ampersands doubled for display, and
 * the description joined from version, publisher and install date. Each case compares a
 * formatter's whole output, so a change in separator or rounding fails here.
 */
#include <gtest/gtest.h>

#include "engine/knowledge/facts/DateTime.h"
#include "ui/applist/AppListItem.h"

namespace {

TDateTime Date(int32_t year, int32_t month, int32_t day) {
  TDateTime date = 0;
  EXPECT_TRUE(TryEncodeDate(year, month, day, date));
  return date;
}

}  // namespace

TEST(AppListItemTest, FileSizeUnitsAndRounding) {
  // 1024 still counts as KB and 1025 is already 1 MB. 1536 / 1024 = 1.5 rounds up to 2, while 2560
  // / 1024 = 2.5 rounds down to 2.
  const struct {
    int64_t kb;
    const char16_t* text;
  } cases[] = {
      {0, u"0 KB"},          {1024, u"1024 KB"},       {1025, u"1 MB"},          {1536, u"2 MB"},
      {2560, u"2 MB"},  // half rounds to even
      {1048576, u"1024 MB"}, {1048577, u"1 GB"},       {3 * 1048576 / 2, u"2 GB"}, {5 * 1048576 / 2, u"2 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(UI_Helper_FormatFilesize(c.kb), c.text) << c.kb;
}

TEST(AppListItemTest, AmpersandsAreDoubledOnce) {
  EXPECT_EQ(DoubleAmpersands(u"Tom & Jerry && Co"), u"Tom && Jerry &&&& Co");
  EXPECT_EQ(DoubleAmpersands(u""), u"");
}

TEST(AppListItemTest, DescriptionJoinsWhatExists) {
  // The fraction is a time of day and must not change the printed date.
  const TDateTime date = Date(2024, 3, 7) + 0.75;
  EXPECT_EQ(AppListItem_Description(u"1.2", u"Acme", date, u"."), u"1.2 | Acme | 07.03.2024");
  EXPECT_EQ(AppListItem_Description(u"1.2", u"Acme", 0, u"/"), u"1.2 | Acme");
  EXPECT_EQ(AppListItem_Description(u"", u"", date, u"/"), u"07/03/2024");
  // A date of 5 is dropped just as 0 is.
  EXPECT_EQ(AppListItem_Description(u"", u"A&B", 5, u"/"), u"A&&B");
  EXPECT_EQ(AppListItem_Description(u"", u"", 0, u"/"), u"");
}

TEST(AppListItemTest, DatesAcrossCenturiesAndLeapDays) {
  EXPECT_EQ(FormatInstallDate(Date(2000, 2, 29), u"-"), u"29-02-2000");
  EXPECT_EQ(FormatInstallDate(Date(1900, 3, 1), u"/"), u"01/03/1900");
  EXPECT_EQ(FormatInstallDate(Date(2099, 12, 31), u"/"), u"31/12/2099");
}
