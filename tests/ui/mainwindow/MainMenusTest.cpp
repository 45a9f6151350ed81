// The main window's menus as data, what the context menu shows, and the
// list's export lines.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ui/mainwindow/ListExport.h"
#include "ui/mainwindow/MainMenus.h"
#include "ui/mainwindow/UninstallWatchdog.h"

namespace {

// Turns the flag array into a set of items, so a test can compare the whole menu at once: an item
// too many fails just as one missing does.
std::set<TMainMenuItem> Shown(const TMainMenuFacts& facts) {
  const auto visible = MainMenuVisibility(facts);
  std::set<TMainMenuItem> shown;
  // The enumerators double as array indices, so the loop relies on them running from 0 to
  // MainMenuItemCount - 1 without gaps.
  for (int32_t i = 0; i < MainMenuItemCount; ++i)
    if (visible[static_cast<size_t>(i)]) shown.insert(static_cast<TMainMenuItem>(i));
  return shown;
}

TEST(MainMenusTest, TheItemsKeepTheirOrderTagsAndShortcuts) {
  const auto& items = MainMenuItems();
  EXPECT_EQ(items[miSaveToFile].Tag, 1);
  EXPECT_EQ(items[miCopyToClipboard].Tag, 2);
  EXPECT_EQ(items[miUninstall].ShortCut, ui::ShortCut('U', ui::ssCtrl));
  EXPECT_EQ(ui::ShortCutToText(items[miExit].ShortCut), u"Shift+Esc");
  EXPECT_EQ(ui::ShortCutToText(items[miSettings].ShortCut), u"F10");
  // insert() reports false in its second member when the value is already there, so two items with
  // the same shortcut fail, and the message names the later one. Items whose ShortCut is 0 have
  // none and are left out, as several may share that value.
  std::set<ui::TShortCut> distinct;
  for (const TMenuItemDef& item : items) {
    if (item.Caption == u"-") {
      EXPECT_EQ(item.ShortCut, 0) << TextToUtf8(item.Name);
      continue;
    }
    if (item.ShortCut != 0) {
      EXPECT_TRUE(distinct.insert(item.ShortCut).second) << TextToUtf8(item.Name);
    }
  }
  EXPECT_EQ(AppTypesMenuItems()[tmSelectInverse].Tag, 3);
  EXPECT_EQ(FiltersMenuItems()[tmSelectNone].Tag, 2);
}

TEST(MainMenusTest, TheContextMenuFollowsStateAndFacts) {
  using S = std::set<TMainMenuItem>;
  // One row of five is selected. That partial selection is why both miSelectAll and miSelectNone
  // are in the expected set; the variants below change one fact each and look at the item that
  // depends on it.
  TMainMenuFacts main{asMain, false, true, 1, 5};
  EXPECT_EQ(Shown(main), (S{miShowalldata, miUninstall, miN3, miFix, miMonitor, miN0, miSelectAll, miSelectNone,
                            miSelectInverse, miN2, miSaveToFile, miCopyToClipboard, miN1, miRegenerate, miSettings,
                            miExit}));
  TMainMenuFacts allSelected = main;
  allSelected.SelectedRows = 5;
  EXPECT_FALSE(Shown(allSelected).contains(miSelectAll));
  TMainMenuFacts noneSelected = main;
  noneSelected.SelectedRows = 0;
  EXPECT_FALSE(Shown(noneSelected).contains(miSelectNone));
  EXPECT_FALSE(Shown(noneSelected).contains(miSelectInverse));
  TMainMenuFacts onSummary = main;
  onSummary.OpenedOnSummary = true;
  EXPECT_TRUE(Shown(onSummary).contains(miCopySummary));
  // During a scan, a data review's loading and a removal, nothing.
  for (TAppState busy : {asInit, asInfoLoading, asUninstalling}) {
    // Starts from the facts that also show miCopySummary, so an empty menu can only come from the
    // busy state.
    TMainMenuFacts facts = onSummary;
    facts.State = busy;
    EXPECT_TRUE(Shown(facts).empty()) << int(busy);
  }
  // Outside the list the state decides: asInfo offers the summary copy, asPreUninstall has no way
  // back to the list through miShowSoftware, and asSettings leaves out miSettings itself.
  EXPECT_EQ(Shown({asInfo, true, false, 0, 0}), (S{miCopySummary, miN0, miN2, miShowSoftware, miSettings, miExit}));
  EXPECT_EQ(Shown({asPreUninstall, false, false, 0, 0}), (S{miN2, miSettings, miExit}));
  EXPECT_EQ(Shown({asSettings, true, false, 0, 0}), (S{miN2, miShowSoftware, miExit}));
}

TEST(MainMenusTest, OnlyShowNamesTheTypeWithoutItsCount) {
  EXPECT_EQ(OnlyShowTypeName(u"Normal software (23)"), u"Normal software");
  EXPECT_EQ(OnlyShowTypeName(u" Games "), u"Games");
  // With two bracketed parts the name ends before the first one, so "(apps)" goes along with the
  // count.
  EXPECT_EQ(OnlyShowTypeName(u"Store (apps) (4)"), u"Store");
}

// A field is put in quotes and quotes inside it are doubled, so the comma in "a,b" stays part of
// the name. The list name holds a doubled ampersand for one that is displayed: "Tom && Jerry" is
// exported as "Tom & Jerry", while the publisher's "&&" is left as it is.
TEST(ListExportTest, LinesQuoteEachFieldAndKeepTheNameAsItIs) {
  struct Case {
    Text publisher, listName, line;
  } cases[] = {
      {u"Acme", u"Foo", u"\"Acme\", \"Foo\""},
      {u"", u"Foo", u"\"\", \"Foo\""},
      {u"Smith && Sons", u"Tom && Jerry", u"\"Smith && Sons\", \"Tom & Jerry\""},
      {u"Acme", u"Foo \"Pro\" 2", u"\"Acme\", \"Foo \"\"Pro\"\" 2\""},
      {u"\"Quoted\"", u"a,b", u"\"\"\"Quoted\"\"\", \"a,b\""},
  };
  for (const Case& c : cases) {
    TAppListItem item;
    item.AppPublisher = c.publisher;
    item.AppName = c.listName;
    EXPECT_EQ(ExportLine(item), c.line);
  }
  // Neither item has a publisher, which still gives an empty quoted field, so the columns keep
  // their places. The last line ends with CR LF too.
  TAppListItem a, b;
  a.AppName = u"A";
  b.AppName = u"B";
  EXPECT_EQ(ExportText(std::vector{a, b}), u"\"\", \"A\"\r\n\"\", \"B\"\r\n");
}

TEST(ListExportTest, OnlyAnExactCsvEndingIsKept) {
  EXPECT_EQ(WithCsvExtension(u"C:\\list.csv"), u"C:\\list.csv");
  EXPECT_EQ(WithCsvExtension(u"C:\\list"), u"C:\\list.csv");
  // The ending is compared with its case, so ".CSV" does not count and a second extension is
  // added.
  EXPECT_EQ(WithCsvExtension(u"C:\\list.CSV"), u"C:\\list.CSV.csv");
  EXPECT_EQ(WithCsvExtension(u"C:\\list.txt"), u"C:\\list.txt.csv");
}

// The first argument chooses between the file and the clipboard wording, the second says whether
// items were selected.
TEST(ListExportTest, TheTipComesOnlyWithoutASelection) {
  EXPECT_EQ(ExportDoneMessage(true, true), u"Data has been saved to file.");
  EXPECT_EQ(ExportDoneMessage(true, false),
            u"Data has been saved to file.\r\n\r\nTip: If you select items, only their data will be saved to file.");
  EXPECT_EQ(ExportDoneMessage(false, false), u"Data has been copied to the clipboard.\r\n\r\nTip: If you select items, "
                                             u"only their data will be copied to the clipboard.");
}

TEST(UninstallWatchdogTest, ClicksAtMostOnceAMinuteAndNeverEarly) {
  using W = TWatchdogStep;
  // Well above zero, because a start of 0 means that none was stamped, and because the last case
  // subtracts 30000 from this unsigned value.
  constexpr uint64_t start = 500000;
  struct Case {
    const char* what;
    // The values are closing, state, start of the removal, last click, present time and, where
    // given, the debugger flag. Two limits apply. The removal must have run 6000 ms: 5999 waits,
    // 6000 clicks. More than 60000 ms must have passed since the last click: from start + 10000 to
    // start + 70000 is exactly 60000 and waits, one more clicks. The last case puts the program's
    // start in the last click's place, and 50000 ms after it is too soon.
    TWatchdogInput in;
    W step;
  } cases[] = {
      {"closing", {true, asUninstalling, start, 20, start + 100000}, W::wsDisable},
      {"another state", {false, asMain, start, 20, start + 100000}, W::wsDisable},
      {"no start stamped", {false, asUninstalling, 0, 20, start + 100000}, W::wsWait},
      {"5 seconds in", {false, asUninstalling, start, 20, start + 5999}, W::wsWait},
      {"6 seconds in", {false, asUninstalling, start, 20, start + 6000}, W::wsClick},
      {"a debugger", {false, asUninstalling, start, 20, start + 100000, true}, W::wsWait},
      {"within a minute of the last click", {false, asUninstalling, start, start + 10000, start + 70000}, W::wsWait},
      {"a minute after it", {false, asUninstalling, start, start + 10000, start + 70001}, W::wsClick},
      {"within a minute of the program's start", {false, asUninstalling, start, start - 30000, start + 20000},
       W::wsWait},
  };
  for (const Case& c : cases) EXPECT_EQ(WatchdogStep(c.in), c.step) << c.what;
}

}  // namespace
