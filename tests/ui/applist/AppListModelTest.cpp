/*
 * Drives the list model without a window: filter terms, layout, scrolling, mouse and key input,
 * selection, sorting and change reports. Input goes in as view coordinates, key codes and made-up
 * millisecond times, and results are read back from the rows and counts. Most tests share a
 * fixture that sets the sizes first, then adds rows in one batch and releases the handler locks;
 * until then the list ignores input. Filters and hidden marks are set first and take effect at the
 * following Rebuild, so the tests keep that order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/text/NaturalCompare.h"
#include "ui/applist/AppListModel.h"
#include "ui/applist/AppListTerms.h"

namespace {

std::vector<Text> Terms(TextView text) { return ParseFilterTerms(text).Strings(); }

// Size and type are the same for every item, so the matching tests can look for "12 mb" and
// "normal".
TAppListItem Item(TextView id, TextView name, TextView desc = u"", TextView path = u"") {
  TAppListItem item;
  item.AppID = Text(id);
  item.AppName = Text(name);
  item.AppDesc = Text(desc);
  item.MainPath = Text(path);
  item.SizeStr = u"12 MB";
  item.AppType = u"Normal";
  return item;
}

}  // namespace

// A list as the main window sets it up, 400 x 300 pixels, rows 89 high
// (10 + 25 + 5 + 17 + 5 + 17 + 10) with 5 between them.
constexpr int32_t kStep = 94;
// The list starts with its handler lock on, and SetUp leaves it so; a test has to call Fill, or
// end the lock itself, before clicks and keys act.
class AppListModelTest : public testing::Test {
 protected:
  void SetUp() override {
    list.SetMinRowWidth(300);
    list.SetMinControlWidth(200);
    list.SetViewSize(400, 300);
    list.OnChange = [this] { ++changes; };
  }
  // The batch stands between BeginUpdate and EndUpdate, so OnChange fires once for all rows and
  // not once for each. Row i gets the ID "id" + i and the name "App " + i, which the tests rely on
  // when they filter and compare.
  void Fill(int32_t count) {
    list.BeginUpdate();
    for (int32_t i = 0; i < count; ++i)
      list.Add(Item(u"id" + IntToStr(i), u"App " + IntToStr(i), u"1." + IntToStr(i) + u" | Maker"));
    list.EndHandlerLocks(true);
    list.EndUpdate(true);
  }
  // The middle of the n-th shown row (0-based) in view coordinates.
  int32_t RowY(int32_t shownIndex) const { return 5 + shownIndex * kStep + 44 - list.ScrollPos(); }
  std::vector<Text> SelectedIDs() const {
    std::vector<Text> ids;
    for (const TAppListItem& item : list.GetItems(ssSelectedOnly, false)) ids.push_back(item.AppID);
    return ids;
  }
  // Gives an index into Rows(), which counts hidden rows too, unlike the index RowY takes; -1
  // means no row has the focus.
  int32_t FocusedRow() const {
    for (size_t i = 0; i < list.Rows().size(); ++i)
      if (list.Rows()[i].Focused) return static_cast<int32_t>(i);
    return -1;
  }

  TAppListModel list;
  int32_t changes = 0;
};

TEST(AppListTermsTest, SeparatorsAndPieces) {
  EXPECT_EQ(Terms(u""), std::vector<Text>{});
  // Terms come back sorted, not in the order typed.
  EXPECT_EQ(Terms(u"beta;alpha"), (std::vector<Text>{u"alpha", u"beta"}));
  EXPECT_EQ(Terms(u"beta, alpha"), (std::vector<Text>{u"alpha", u"beta"}));
  // The pipe goes first: once it has split the text, a semicolon is an ordinary character.
  EXPECT_EQ(Terms(u"a|b;c"), (std::vector<Text>{u"a", u"b;c"}));
  // Only a separator leaves no pieces, so the text itself becomes the term.
  EXPECT_EQ(Terms(u"|"), std::vector<Text>{u"|"});
  // Without a separator the spaces at both ends stay part of the term.
  EXPECT_EQ(Terms(u" two words "), std::vector<Text>{u" two words "});
  // With separators, empty pieces are dropped, " x " is trimmed, and the second x is a duplicate.
  EXPECT_EQ(Terms(u";; x ;x;;"), std::vector<Text>{u"x"});
  EXPECT_EQ(Terms(u";"), std::vector<Text>{u";"});
}

TEST(AppListTermsTest, MatchingFollowsShownLines) {
  const TAppListItem item = Item(u"1", u"Paint Studio", u"2.0 | Acme", u"C:\\Tools\\Paint");
  const TStringList tools = ParseFilterTerms(u"tools");
  EXPECT_TRUE(ItemMatchesTerms(item, ParseFilterTerms(u"STUDIO"), false, false));
  // One matching term is enough: x occurs nowhere in the shown lines, acme is in the description.
  EXPECT_TRUE(ItemMatchesTerms(item, ParseFilterTerms(u"x;acme"), false, false));
  EXPECT_TRUE(ItemMatchesTerms(item, ParseFilterTerms(u"12 mb"), false, false));
  EXPECT_TRUE(ItemMatchesTerms(item, tools, true, false));
  // The path counts only while the third argument is on, and the type below only with the fourth.
  EXPECT_FALSE(ItemMatchesTerms(item, tools, false, false));
  EXPECT_TRUE(ItemMatchesTerms(item, ParseFilterTerms(u"normal"), false, true));
  EXPECT_FALSE(ItemMatchesTerms(item, ParseFilterTerms(u"normal"), false, false));
}

TEST_F(AppListModelTest, NothingActsBeforeSetUpEnds) {
  TAppListModel fresh;
  fresh.SetViewSize(400, 300);
  fresh.Add(Item(u"a", u"A"));
  fresh.EndHandlerLocks(true);  // no minimum row width yet
  EXPECT_FALSE(fresh.LaidOut());
  EXPECT_EQ(fresh.CountVisible(), 0);

  TAppListModel locked;
  locked.SetMinRowWidth(300);
  locked.SetViewSize(400, 300);
  locked.Add(Item(u"a", u"A"));
  // The point lies where the first row belongs (5..93), so the click is not simply a miss.
  locked.MouseDown(50, 40, mbLeft, 1000);  // the handler lock is still on
  EXPECT_FALSE(locked.Rows()[0].Selected);
}

TEST_F(AppListModelTest, EmptyListReportsNothing) {
  // The counts stay at zero, so the batch ends without a change report.
  Fill(0);
  EXPECT_EQ(list.CountVisible(), 0);
  EXPECT_EQ(list.ContentHeight(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(AppListModelTest, RowsStackAndScroll) {
  Fill(10);
  EXPECT_EQ(list.CountAll(), 10);
  EXPECT_EQ(list.CountVisible(), 10);
  EXPECT_EQ(list.Rows()[3].Top, 5 + 3 * kStep);
  EXPECT_EQ(list.ContentHeight(), 5 + 10 * kStep);
  // 5 + 940 = 945 pixels of content less the 300 of the view gives 645.
  EXPECT_EQ(list.ScrollRange(), 5 + 10 * kStep - 300);
  EXPECT_EQ(list.RowWidth(), 400 - 30 - 5);  // room kept for the scroll bar
  list.MouseWheel(-120);
  EXPECT_EQ(list.ScrollPos(), 120);
  // Far more than is left, so the position stops at the end of the range.
  list.MouseWheel(-100000);
  EXPECT_EQ(list.ScrollPos(), list.ScrollRange());
  EXPECT_EQ(list.RowAtPoint(50, 0), 6);  // 645 lies in row 6 (569..657)
  // 645 + 14 = 659 is past the row's last pixel, 657, and before row 7 at 663.
  EXPECT_EQ(list.RowAtPoint(50, 14), -1);  // the gap below it
  // The height, 655, is inside row 6; x = 2 is what misses, left of the rows.
  EXPECT_EQ(list.RowAtPoint(2, 10), -1);
}

TEST_F(AppListModelTest, LeftClickFlipsRightClickOnlyFocuses) {
  Fill(5);
  list.MouseDown(50, RowY(1), mbLeft, 1000);
  EXPECT_EQ(SelectedIDs(), std::vector<Text>{u"id1"});
  EXPECT_EQ(FocusedRow(), 1);
  list.MouseDown(50, RowY(3), mbRight, 1100);
  EXPECT_EQ(SelectedIDs(), std::vector<Text>{u"id1"});
  EXPECT_EQ(FocusedRow(), 3);
  EXPECT_EQ(list.ItemFocused().AppID, u"id3");
  // The second left click takes the mark off row 1. Row 3 had the focus but never a mark, so
  // nothing is left selected.
  list.MouseDown(50, RowY(1), mbLeft, 1200);
  EXPECT_TRUE(SelectedIDs().empty());
  EXPECT_EQ(list.CountSelected(), 0);
}

TEST_F(AppListModelTest, TermsAndTheOwnerHideRowsWhichKeepTheirMarksButAreNotActedOn) {
  Fill(4);
  list.SelectAll();
  // The include terms keep App 1 and App 2, then the exclude term drops App 2, which leaves one
  // row of four.
  list.FilterPos = u"app 1;app 2";
  list.FilterNeg = u"app 2";  // exclude wins over include
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 1);
  // All four rows still carry their marks, but the count takes in only the shown one.
  EXPECT_EQ(list.CountSelected(), 1);
  EXPECT_TRUE(list.Rows()[0].Selected);
  EXPECT_TRUE(list.Rows()[1].Selected);
  EXPECT_EQ(list.GetItems(ssSelectedOnly, true).size(), 1u);

  list.FilterPos.clear();
  list.FilterNeg.clear();
  list.Rebuild(true);
  list.SelectAll();
  list.SetFilteredStatus(u"id3", true);
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 3);
  EXPECT_TRUE(list.Rows()[3].Selected);  // hidden by the owner, still marked
  EXPECT_EQ(list.CountSelected(), 3);
  EXPECT_EQ(list.GetItems(ssSelectedOnly, true).size(), 3u);
}

// Nothing acts on a row the user cannot see: selecting all or inverting the
// selection leaves hidden rows as they are.
TEST_F(AppListModelTest, SelectAllAndInverseMarkOnlyShownRows) {
  Fill(3);
  list.SetFilteredStatus(u"id0", true);
  list.Rebuild(true);
  list.SelectAll();
  EXPECT_EQ(list.CountSelected(), 2);
  EXPECT_EQ(SelectedIDs(), (std::vector<Text>{u"id1", u"id2"}));
  list.SetFilteredStatus(u"id0", false);
  list.Rebuild(true);
  // The row that comes back was hidden during SelectAll, so it returns unselected.
  EXPECT_EQ(list.CountSelected(), 2);
  // With all three shown, each mark flips: id1 and id2 lose theirs, id0 gains one.
  list.SelectInverse();
  EXPECT_EQ(list.CountSelected(), 1);
  EXPECT_EQ(SelectedIDs(), std::vector<Text>{u"id0"});
}

// A search that hides selected rows neither counts them nor lets a command
// take them; ending it brings them back selected, and in sight.
TEST_F(AppListModelTest, ASearchHidesSelectedRowsWithoutDroppingThem) {
  Fill(8);
  // The range is 757 - 300 = 457, which puts the middles of rows 6 and 7 at 156 and 250, inside
  // the view.
  list.SetScrollPos(list.ScrollRange());
  list.MouseDown(50, RowY(6), mbLeft, 1000);
  list.MouseDown(50, RowY(7), mbLeft, 2000);
  ASSERT_EQ(list.CountSelected(), 2);
  list.FilterPos = u"App 0";
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 1);
  EXPECT_EQ(list.CountSelected(), 0) << "not 2 selected out of 1";
  EXPECT_TRUE(list.GetItems(ssSelectedOnly, true).empty()) << "no command acts on a hidden row";
  // Hidden rows count as unselected here, marked or not: seven hidden and one shown make 8.
  EXPECT_EQ(list.GetItemsAppIDs(ssUnselectedOnly, true).Count(), 8);
  list.FilterPos.clear();
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 8);
  EXPECT_EQ(SelectedIDs(), (std::vector<Text>{u"id6", u"id7"}));
  EXPECT_GT(list.ScrollPos(), 0) << "the selected rows stay in sight";
  // Row 6 is the upper of the two; a position beyond its top would cut it off.
  EXPECT_LE(list.ScrollPos(), list.Rows()[6].Top);
}

TEST_F(AppListModelTest, SortMovesRowsToTheirNewPlaces) {
  Fill(3);
  // Negating the comparison turns the order round, so App 2 comes first.
  list.OnCompare = [](const TAppListItem& a, const TAppListItem& b) { return -CompareTextLogical(a.AppName, b.AppName); };
  list.BeginUpdate();
  list.Sort();
  list.EndUpdate(true);
  EXPECT_EQ(list.Rows()[0].RefData.AppID, u"id2");
  EXPECT_EQ(list.Rows()[0].Top, 5);
  EXPECT_EQ(list.Rows()[2].Top, 5 + 2 * kStep);
  // Hit testing has to follow the new tops, not the places from before the sort.
  EXPECT_EQ(list.RowAtPoint(50, RowY(0)), 0);
}

TEST_F(AppListModelTest, KeysMoveTheFocusMark) {
  Fill(6);
  EXPECT_TRUE(list.HandleKeyUp(kVkDown, false, 1000));  // no focus, no click: the topmost
  EXPECT_EQ(FocusedRow(), 0);
  // False tells the caller that the key changed nothing.
  EXPECT_FALSE(list.HandleKeyUp(kVkUp, false, 2000));  // already at the top
  EXPECT_EQ(FocusedRow(), 0);
  EXPECT_TRUE(list.HandleKeyUp(kVkDown, false, 3000));
  EXPECT_FALSE(list.HandleKeyUp(kVkDown, false, 3040));  // the same key within 50 ms
  EXPECT_EQ(FocusedRow(), 1);
  EXPECT_TRUE(list.HandleKeyUp(kVkSpace, false, 3100));
  EXPECT_EQ(SelectedIDs(), std::vector<Text>{u"id1"});
  // Five presses 100 ms apart, clear of the 50 ms limit. Four take the focus from row 1 to row 5,
  // and the fifth finds no row below.
  for (uint64_t t = 4000; t < 4500; t += 100) list.HandleKeyUp(kVkDown, false, t);
  EXPECT_EQ(FocusedRow(), 5);
  EXPECT_GT(list.ScrollPos(), 0);  // the bottom row was scrolled into view
  EXPECT_FALSE(list.HandleKeyUp(kVkDown, false, 5000));
  // With the second argument on, the page keys go straight to the ends.
  EXPECT_TRUE(list.HandleKeyUp(kVkPrior, true, 5100));
  EXPECT_EQ(list.ScrollPos(), 0);
  EXPECT_TRUE(list.HandleKeyUp(kVkNext, true, 5200));
  EXPECT_EQ(list.ScrollPos(), list.ScrollRange());
}

TEST_F(AppListModelTest, PagesMoveAPageAndHomeAndEndReachTheEnds) {
  Fill(40);
  // 3765 - 300 = 3465 leaves room for two pages; otherwise the end of the range would cut the
  // second page short and the doubling below would not hold.
  ASSERT_GT(list.ScrollRange(), 2 * list.ViewHeight());
  EXPECT_TRUE(list.HandleKeyUp(kVkNext, false, 1000));
  const int32_t page = list.ScrollPos();
  EXPECT_GE(page, list.ViewHeight() / 2) << "a page, not a step";
  EXPECT_LE(page, list.ViewHeight());
  EXPECT_TRUE(list.HandleKeyUp(kVkNext, false, 1100));
  EXPECT_EQ(list.ScrollPos(), 2 * page);
  EXPECT_TRUE(list.HandleKeyUp(kVkPrior, false, 1200));
  EXPECT_EQ(list.ScrollPos(), page);

  EXPECT_TRUE(list.HandleKeyUp(kVkEnd, false, 1300));
  EXPECT_EQ(FocusedRow(), 39);
  EXPECT_EQ(list.ScrollPos(), list.ScrollRange());
  EXPECT_TRUE(list.HandleKeyUp(kVkHome, false, 1400));
  EXPECT_EQ(FocusedRow(), 0);
  EXPECT_EQ(list.ScrollPos(), 0);
  // The ends are the shown rows'.
  list.SetFilteredStatus(u"id39", true);
  list.Rebuild(true);
  EXPECT_TRUE(list.HandleKeyUp(kVkEnd, false, 1500));
  // Row 39 is hidden, so the last shown row takes the focus.
  EXPECT_EQ(FocusedRow(), 38);
}

TEST_F(AppListModelTest, NavigationSkipsHiddenRows) {
  Fill(4);
  list.SetFilteredStatus(u"id1", true);
  list.Rebuild(true);
  list.MouseDown(50, RowY(0), mbLeft, 1000);
  EXPECT_TRUE(list.HandleKeyUp(kVkDown, false, 2000));
  // Row 1 is hidden, so one press goes from row 0 to row 2.
  EXPECT_EQ(FocusedRow(), 2);
}

TEST_F(AppListModelTest, ChangeIsReportedOncePerNewCounts) {
  Fill(3);
  const int32_t afterFill = changes;
  EXPECT_EQ(afterFill, 1);
  list.MouseMove(50, RowY(1), true);  // focus only: counts unchanged
  EXPECT_EQ(changes, afterFill);
  list.MouseDown(50, RowY(1), mbLeft, 1000);
  EXPECT_EQ(changes, afterFill + 1);
  // Rebuilding with the same counts reports nothing new.
  list.Rebuild(true);
  EXPECT_EQ(changes, afterFill + 1);
}

TEST_F(AppListModelTest, ThousandRowsScrollFilterSortAndSelect) {
  Fill(1000);
  EXPECT_EQ(list.CountVisible(), 1000);
  list.SetScrollPos(500 * kStep);
  // 47000 + 40 = 47040 lies in row 500 (47005..47093).
  const int32_t row = list.RowAtPoint(50, 40);
  // Stops the test here, since -1 would become a huge index below.
  ASSERT_GE(row, 0);
  list.MouseDown(50, 40, mbLeft, 1000);
  EXPECT_EQ(SelectedIDs(), std::vector<Text>{list.Rows()[static_cast<size_t>(row)].RefData.AppID});
  list.FilterPos = u"App 99";
  list.Rebuild(true);
  EXPECT_EQ(list.CountVisible(), 11);  // 99 and 990..999
  // Eleven rows are 1039 high, so the old position of 47000 is brought back to 739.
  EXPECT_EQ(list.ScrollPos(), list.ScrollRange());
}

TEST_F(AppListModelTest, PublisherFullySelected) {
  list.BeginUpdate();
  TAppListItem a = Item(u"a", u"A"), b = Item(u"b", u"B"), c = Item(u"c", u"C");
  a.AppPublisher = u"Acme Software";
  // Ignoring case, this is the start of "Acme Software", so a question about the longer name takes
  // in this row too.
  b.AppPublisher = u"ACME";
  c.AppPublisher = u"Other";
  for (const TAppListItem& item : {a, b, c}) list.Add(item);
  list.EndHandlerLocks(true);
  list.EndUpdate(true);
  list.SetFilteredStatus(u"b", true);  // hidden rows count too
  list.Rebuild(true);
  // b is hidden, so the first shown row is a, and only a becomes selected.
  list.MouseDown(50, RowY(0), mbLeft, 1000);
  EXPECT_FALSE(AreAllSoftwareFromPublisherSelected(list, u"acme software inc"));
  EXPECT_FALSE(AreAllSoftwareFromPublisherSelected(list, u"Acme Software"));  // "ACME" is its start
  // An empty publisher gives true although b and c are not selected.
  EXPECT_TRUE(AreAllSoftwareFromPublisherSelected(list, u""));
  EXPECT_FALSE(AreAllSoftwareFromPublisherSelected(list, u"oth"));
  list.SelectAll();
  // The hidden row stays unselected, so its publisher's data is still another program's.
  EXPECT_FALSE(AreAllSoftwareFromPublisherSelected(list, u"acme"));
  list.SetFilteredStatus(u"b", false);
  list.Rebuild(true);
  list.SelectAll();
  // Shown again, b was reached by SelectAll, so no Acme row is left unselected.
  EXPECT_TRUE(AreAllSoftwareFromPublisherSelected(list, u"acme"));
}
