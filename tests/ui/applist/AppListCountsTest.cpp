/*
 * Checks the texts that report counts: the status line, captions that carry a number, and the top
 * bar's count.
 */
#include <gtest/gtest.h>

#include "ui/applist/AppListCounts.h"

TEST(AppListCountsTest, StatusLineWithAndWithoutFilters) {
  const Text filters[] = {u"Don't list anything from Microsoft", u"Only new"};
  // The counts are total, visible and selected, so 10 - 7 = 3 are hidden.
  TStatusLine line = UI_BuildStatusLine({10, 7, 2}, filters);
  EXPECT_EQ(line.Main, u"2 selected out of 7 - 3 items hidden with filters");
  EXPECT_EQ(line.Filters, u" - Filters: Don't list anything from Microsoft, Only new");
  line = UI_BuildStatusLine({10, 10, 2}, filters);  // filters hide nothing
  EXPECT_EQ(line.Main, u"2 selected out of 10");
  EXPECT_EQ(line.Filters, u"");
  // Nothing is visible and no filter is named, so the hidden part is left out.
  line = UI_BuildStatusLine({10, 0, 0}, {});  // every type box unchecked
  EXPECT_EQ(line.Main, u"0 selected out of 0");
}

TEST(AppListCountsTest, CaptionCountIsRenewedNotAppended) {
  EXPECT_EQ(CaptionWithCount(u"Normal", 3), u"Normal (3)");
  EXPECT_EQ(CaptionWithCount(CaptionWithCount(u"Normal", 3), 5), u"Normal (5)");
  // Only a number in brackets is replaced; "(odd)" stays and the leading space goes.
  EXPECT_EQ(CaptionWithCount(u" (odd)", 1), u"(odd) (1)");
  EXPECT_EQ(CaptionWithCount(u"Platform: Steam (0)", 0), u"Platform: Steam (0)");
}

TEST(AppListCountsTest, TopBarCountCaption) {
  EXPECT_EQ(TopBarCountCaption(u"Show app types:", 3, 17, true), u"Show app types: 3 / 17");
  EXPECT_EQ(TopBarCountCaption(u"Show app types:", 3, 17, false), u"3 / 17");
}
