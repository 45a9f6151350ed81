/*
 * Checks how panels that lay out their own children place and size them: rows and columns ordered
 * by tag, a plain panel that shrinks to its children, and an aligner that docks or centres them. A
 * test puts a panel on a form, adds buttons, edits or labels, and compares the resulting bounds
 * with worked pixel values. Adding a child normally lays the panel out at once, so the order of
 * calls matters, while an update bracket or a forced AdjustControls changes when that happens.
 * Unless a test sets them, the numbers rest on edges and gaps of 5 pixels and control margins of
 * 3.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/UiTestControls.h"
#include "ui/controls/GUIPanelAligner.h"
#include "ui/controls/GUIPanelHVList.h"
#include "ui/controls/ListQuickSort.h"
#include "ui/window/core/Form.h"
#include "ui/window/widgets/Label.h"

namespace {

using uitest::Button;
using uitest::Edit;

// A button that counts how often it was moved or resized.
class CountingButton : public Button {
 public:
  using Button::Button;
  int Moves = 0;

 protected:
  // Calls made while the Button base is still being constructed do not reach this override, so the
  // count starts after construction. Tests compare it before and after a step instead of relying
  // on its absolute value.
  void BoundsChanged() override { ++Moves; }
};

struct Row {
  ui::Form form{nullptr};
  // Initialised from form, so form has to stay declared above it.
  TGUIPanelHList* list = new TGUIPanelHList(&form);
  Row() {
    list->SetParent(&form);
    list->SetBounds(0, 0, 800, 41);
  }
  // The main window's button row: 122 x 25 buttons by Tag, the row as wide as they need.
  std::vector<ui::Control*> ButtonRow(std::initializer_list<int> tags) {
    list->SetMarginTop(5);
    list->SetMarginLeft(0);
    list->SetMarginHorizontal(5);
    list->SetSortByTags(true);
    // Set before the buttons exist, so the row fits its width anew as they arrive and the 800 from
    // the constructor no longer counts.
    list->SetAutoSizeW(true);
    std::vector<ui::Control*> buttons;
    for (int tag : tags) buttons.push_back(new Button(list, 122, 25, tag));
    return buttons;
  }
};

// Keeps the order of the controls passed in, which is creation order in these tests, so an
// expected list reads by child and not from left to right.
std::vector<int32_t> Lefts(const std::vector<ui::Control*>& controls) {
  std::vector<int32_t> lefts;
  for (ui::Control* c : controls) lefts.push_back(c->Left());
  return lefts;
}

// The sort is not stable, and equal keys are not simply reversed either: {5, 5} stays as it is,
// while the three 5s of {99, 10, 5, 5, 5} come out last child first. The exact order is pinned
// because buttons sharing a tag take their places from it.
TEST(ListQuickSort, EqualKeysEndWhereThePlatformSortLeavesThem) {
  struct Case {
    std::vector<int> keys;
    std::vector<int> order;  // child indexes after sorting
  };
  const std::vector<Case> cases = {
      {{99, 10, 5, 5, 5}, {4, 3, 2, 1, 0}},
      {{99, 5, 9, 5, 5, 5}, {3, 4, 1, 5, 2, 0}},
      {{5, 5}, {0, 1}},
      {{2, 1}, {1, 0}},
      {{1, 2, 3}, {0, 1, 2}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> indexes;
    for (size_t i = 0; i < c.keys.size(); ++i) indexes.push_back(static_cast<int>(i));
    // Sorts child indexes and looks the keys up through them, so the keys stay put and the result
    // names the original children. Only the sign of the difference matters, and keys this small
    // cannot overflow it.
    ui::ListQuickSort(indexes, [&](int a, int b) { return c.keys[a] - c.keys[b]; });
    EXPECT_EQ(indexes, c.order) << ::testing::PrintToString(c.keys);
  }
}

TEST(GUIPanelHList, FiveTaggedButtonsStackByTagAndSizeTheRow) {
  Row row;
  const std::vector<ui::Control*> b = row.ButtonRow({99, 10, 5, 5, 5});

  // Five buttons of 122 and four gaps of 5 make 610 + 20 = 630; the left margin of 0 adds nothing
  // at either end.
  EXPECT_EQ(row.list->Width(), 630);
  // The three 5s in reverse child order, then 10, then 99.
  EXPECT_EQ(Lefts(b), (std::vector<int32_t>{508, 381, 254, 127, 0}));
  for (ui::Control* c : b) EXPECT_EQ(c->Top(), 5);
}

TEST(GUIPanelHList, SixTaggedButtonsKeepThePlatformTieOrder) {
  Row row;
  const std::vector<ui::Control*> b = row.ButtonRow({99, 5, 9, 5, 5, 5});

  // 6 * 122 + 5 * 5 = 757, and each place starts 127 after the one before.
  EXPECT_EQ(row.list->Width(), 757);
  // Fourth, fifth, second and sixth child take the first four places.
  EXPECT_EQ(b[3]->Left(), 0);
  EXPECT_EQ(b[4]->Left(), 127);
  EXPECT_EQ(b[1]->Left(), 254);
  EXPECT_EQ(b[5]->Left(), 381);
  EXPECT_EQ(b[2]->Left(), 508);
  EXPECT_EQ(b[0]->Left(), 635);
}

TEST(GUIPanelHList, InvisibleChildrenTakeSpaceOnlyWhenNotIgnored) {
  Row row;
  row.list->SetSortByTags(true);
  auto* a = new Button(row.list, 50, 20, 1);
  auto* hidden = new Button(row.list, 50, 20, 2);
  auto* c = new Button(row.list, 50, 20, 3);
  hidden->Hide();
  // The hidden button is passed over by default, so c follows a directly: 5 + 50 + 5 = 60. Once it
  // counts, it takes 60 itself and pushes c on by 55 to 115.
  EXPECT_EQ(a->Left(), 5);
  EXPECT_EQ(c->Left(), 60);

  row.list->SetIgnoreInvisibleControls(false);
  EXPECT_EQ(hidden->Left(), 60);
  EXPECT_EQ(c->Left(), 115);
}

TEST(GUIPanelHList, NeighboursOfAnotherClassAreSeparatorFurtherApart) {
  Row row;
  row.list->SetSortByTags(true);
  row.list->SetMarginSeparator(7);
  auto* a = new Button(row.list, 50, 20, 1);
  auto* b = new Button(row.list, 50, 20, 2);
  auto* e = new Edit(row.list, 50, 20, 3);
  EXPECT_EQ(b->Left() - (a->Left() + a->Width()), 5);
  // The separator comes on top of the normal gap where a Button meets an Edit: 5 + 7 = 12. The two
  // Buttons before it stay 5 apart.
  EXPECT_EQ(e->Left() - (b->Left() + b->Width()), 12);
}

// A docked panel gets one dimension from its parent: the width at the top, the height at the
// right. Self-sizing in that dimension is refused, while the other stays free to follow the
// children.
TEST(GUIPanelHList, AlignmentRefusesSelfSizingAlongTheDockedDimension) {
  Row top;
  top.list->SetAlign(ui::alTop);
  top.list->SetAutoSizeW(true);
  EXPECT_FALSE(top.list->AutoSizeW());

  Row right;
  right.list->SetAlign(ui::alRight);
  right.list->SetResizeControls(true);
  right.list->SetAutoSizeW(true);
  EXPECT_TRUE(right.list->AutoSizeW());
  // Stretching the children had been asked for first, but it reads as off once the row takes its
  // width from them.
  EXPECT_FALSE(right.list->ResizeControls());
  right.list->SetAutoSizeH(true);
  EXPECT_FALSE(right.list->AutoSizeH());
}

TEST(GUIPanelHList, UpdateBracketDefersLayoutToTheLastEndUpdate) {
  Row row;
  row.list->SetSortByTags(true);
  auto* a = new CountingButton(row.list, 50, 20, 1);
  auto* b = new CountingButton(row.list, 50, 20, 2);
  ASSERT_EQ(b->Left(), 60);

  row.list->BeginUpdate();
  row.list->BeginUpdate();
  row.list->SetMarginLeft(20);
  row.list->SetMarginHorizontal(10);
  a->SetTag(3);
  row.list->EndUpdate();
  // The inner EndUpdate only closes one of the two brackets, so b still stands where the old
  // margins put it.
  EXPECT_EQ(b->Left(), 60);
  const int movesBefore = a->Moves + b->Moves;
  row.list->EndUpdate();
  EXPECT_EQ(b->Left(), 20);
  EXPECT_EQ(a->Left(), 80);
  // Three changes were pending, yet each button moves once. With tag 3, a now sorts behind b: b
  // goes to the new left margin of 20 and a to 20 + 50 + 10 = 80.
  EXPECT_EQ(a->Moves + b->Moves - movesBefore, 2);
}

TEST(GUIPanelHList, AnUnchangedLayoutStateMovesNothing) {
  Row row;
  auto* a = new CountingButton(row.list, 50, 20);
  a->SetLeft(30);
  // Taken after SetLeft, so that whatever that call caused is not counted against the unforced
  // layout below.
  const int moves = a->Moves;
  const Text state = row.list->LastAdjustState();
  row.list->AdjustControls(false);
  EXPECT_EQ(a->Moves, moves);
  EXPECT_EQ(row.list->LastAdjustState(), state);
  row.list->AdjustControls(true);
  EXPECT_EQ(row.list->LastAdjustState(), state);
}

TEST(GUIPanelHList, LayoutStateTextListsPanelMarginsFlagsParentAndChildren) {
  Row row;
  auto* a = new Button(row.list, 50, 20, 7);
  a->SetAlignWithMargins(true);
  EXPECT_EQ(row.list->LastAdjustState(),
            u"800x41:1:1:5:5:5:0:zzzzz640x480:50x20:5:5:3:3:3:3:7:visx");
}

TEST(GUIPanelHList, ResizeControlsStretchesChildrenAcrossTheRow) {
  Row row;
  row.list->SetMarginTop(4);
  row.list->SetResizeControls(true);
  auto* a = new Button(row.list, 50, 20);
  EXPECT_EQ(a->Top(), 4);
  // The top margin is kept at the bottom edge as well, which leaves 41 - 4 - 4 = 33.
  EXPECT_EQ(a->Height(), 41 - 8);
}

TEST(GUIPanelHList, ChildrenCentreOnTheTallestAndTheRowTakesItsHeight) {
  Row row;
  row.list->SetSortByTags(true);
  auto* small = new Button(row.list, 50, 10, 1);
  auto* tall = new Button(row.list, 50, 31, 2);
  EXPECT_EQ(tall->Top(), 5);
  // Centres are matched with halves rounded down: half of 31 is 15 and half of 10 is 5, so the
  // small button starts at 5 + 15 - 5 = 15.
  EXPECT_EQ(small->Top(), 5 + 15 - 5);
  row.list->SetAutoSizeH(true);
  EXPECT_EQ(row.list->Height(), 41);
  tall->SetHeight(40);
  // The tallest child plus 5 above and below: 40 + 10 = 50.
  EXPECT_EQ(row.list->Height(), 50);
}

TEST(GUIPanelHList, ReverseFillStacksFromTheRightEdge) {
  Row row;
  row.list->SetSortByTags(true);
  row.list->SetReverseFill(true);
  auto* a = new Button(row.list, 50, 20, 1);
  auto* b = new Button(row.list, 50, 20, 2);
  // The right edge gives up one pixel beyond the margin, so the first child starts at 744 and the
  // second at 744 - 5 - 50 = 689.
  EXPECT_EQ(a->Left(), 800 - 5 - 1 - 50);
  EXPECT_EQ(b->Left(), a->Left() - 5 - 50);
}

TEST(GUIPanelHList, QueriesOverTheOwnList) {
  Row row;
  auto* a = new Button(row.list, 40, 20, 1);
  auto* b = new Button(row.list, 60, 30, 2);
  auto* c = new Button(row.list, 80, 10, 3);
  EXPECT_FLOAT_EQ(row.list->GetAverageControlWidth(), 60.0f);
  EXPECT_EQ(row.list->GetVisibleControlCount(), 3);
  // In a row every child has the same Top... but for the centring; the first wins a tie.
  EXPECT_EQ(row.list->GetBottomControlTop(false), c->Top());
  EXPECT_EQ(row.list->GetBottomControlTop(true), c->Top() + 10);
  b->Hide();
  a->Hide();
  c->Hide();
  EXPECT_EQ(row.list->GetVisibleControlCount(), 0);
  // With no visible child there is no bottom control, and the answer is 0.
  EXPECT_EQ(row.list->GetBottomControlTop(true), 0);
}

struct Column {
  ui::Form form{nullptr};
  TGUIPanelVList* list = new TGUIPanelVList(&form);
  Column() {
    list->SetParent(&form);
    list->SetBounds(0, 0, 300, 400);
    list->SetSortByTags(true);
  }
};

TEST(GUIPanelVList, SelfSizedHeightAddsThePanelsOwnMargins) {
  Column column;
  column.list->SetMargins(ui::Margins{0, 0, 0, 0});
  column.list->SetAutoSizeH(true);
  new Button(column.list, 100, 25, 1);
  new Button(column.list, 100, 25, 2);
  // Three spaces of 5 around two buttons of 25 make 65. The panel's own default margins then add 3
  // above and 3 below, which gives 71.
  EXPECT_EQ(column.list->Height(), 65);
  column.list->SetMargins(ui::Margins{});
  // Forced, so the new margins are applied whether or not the layout state text changed.
  column.list->AdjustControls(true);
  EXPECT_EQ(column.list->Height(), 71);
}

TEST(GUIPanelVList, LabelsGetExtraSeparationAbove) {
  Column column;
  column.list->SetExtraLabelSeparation(5);
  auto label = [&](int tag) {
    auto* l = new ui::Label(column.list);
    l->SetCaption(u"Name");
    // Caption and tag are set before the parent, so the layout that the insertion causes already
    // sees the label's size and place in the order.
    l->SetTag(tag);
    l->SetParent(column.list);
    return l;
  };
  ui::Control* l1 = label(1);
  ui::Control* e1 = new Edit(column.list, 100, 23, 2);
  ui::Control* l2 = label(3);
  ui::Control* e2 = new Edit(column.list, 100, 23, 4);
  // The positions below depend on this height. The first label gets no extra space and stays at 5,
  // e1 follows at 5 + 15 + 5 = 25, l2 at 25 + 23 + 5 + 5 = 58, and e2 at 58 + 15 + 5 = 78.
  ASSERT_EQ(l1->Height(), 15);
  EXPECT_EQ(l1->Top(), 5);
  EXPECT_EQ(e1->Top(), 25);
  EXPECT_EQ(l2->Top(), 58);
  EXPECT_EQ(e2->Top(), 78);
}

TEST(GUIPanelVList, ChildrenAligningWithMarginsAddTheirTopMargin) {
  Column column;
  std::vector<ui::Control*> boxes;
  for (int tag : {1, 2, 3}) {
    boxes.push_back(new Button(column.list, 100, 25, tag));
    boxes.back()->SetAlignWithMargins(true);
  }
  // The layout state has no AlignWithMargins flag: a change of it alone needs a forced layout.
  column.list->AdjustControls(true);
  EXPECT_EQ(boxes[0]->Top(), 5);
  // 5 + 25 + 5 + 3 = 38: the button's own top margin joins the gap. The first button stays at the
  // plain edge of 5.
  EXPECT_EQ(boxes[1]->Top(), 38);
  EXPECT_EQ(boxes[2]->Top(), 71);
}

TEST(GUIPanelVList, ResizeControlsWidensChildrenAndGrowsLabelsToOneLine) {
  Column column;
  column.list->SetExtraLabelMargin(4);
  auto* l = new ui::Label(column.list);
  l->SetCaption(u"Text");
  l->SetTag(1);
  l->SetParent(column.list);
  auto* e = new Edit(column.list, 100, 23, 2);
  column.list->SetResizeControls(true);
  EXPECT_FALSE(l->AutoSize());
  l->SetHeight(6);
  EXPECT_EQ(l->Height(), 15);  // one line of its font, never less
  // The extra label margin indents the label on both sides, 5 + 4 = 9, while the edit keeps 5 on
  // each side.
  EXPECT_EQ(l->Left(), 9);
  EXPECT_EQ(l->Width(), 300 - 18);
  EXPECT_EQ(e->Left(), 5);
  EXPECT_EQ(e->Width(), 290);
  EXPECT_EQ(column.list->ComponentCount(), 3);  // the hidden label is owned, not placed
  EXPECT_EQ(column.list->ControlCount(), 2);
}

TEST(GUIPanelVList, InnerListsLayOutBeforeTheOuterOne) {
  Column column;
  column.list->SetAutoSizeH(true);
  // Without this, the default margins would add 6 to the column heights expected below.
  column.list->SetMargins(ui::Margins{0, 0, 0, 0});
  auto* row = new TGUIPanelHList(column.list);
  row->SetTag(1);
  row->SetParent(column.list);
  row->SetAutoSizeH(true);
  auto* b = new Button(row, 50, 30);
  EXPECT_EQ(row->Height(), 40);
  EXPECT_EQ(column.list->Height(), 5 + 40 + 5);
  b->SetHeight(50);
  EXPECT_EQ(row->Height(), 60);
  // The taller button passes through two self-sizing levels: the row becomes 5 + 50 + 5 = 60, and
  // the column adds its own 10.
  EXPECT_EQ(column.list->Height(), 70);
}

TEST(GUIPanel, BoundingBoxSizingMovesChildrenToTheOrigin) {
  ui::Form form(nullptr);
  auto* panel = new TGUIPanel(&form);
  panel->SetParent(&form);
  auto* a = new Button(panel, 50, 30);
  a->SetBounds(10, 20, 50, 30);
  auto* b = new Button(panel, 30, 10);
  b->SetBounds(40, 5, 30, 10);
  panel->SetAutoSizeW(true);
  panel->SetAutoSizeH(true);
  // Together the children span 10 to 70 across and 5 to 50 down, so the panel becomes 60 x 45.
  // Both are shifted by the same 10 and 5, which keeps their positions relative to each other.
  EXPECT_EQ(panel->Width(), 60);
  EXPECT_EQ(panel->Height(), 45);
  EXPECT_EQ(a->BoundsRect(), ui::BoundsRect(0, 15, 50, 30));
  EXPECT_EQ(b->BoundsRect(), ui::BoundsRect(30, 0, 30, 10));

  panel->SetAlign(ui::alTop);
  panel->AdjustControls(false);
  // The dock at the top decides the width, so the layout drops self-sizing there and keeps it for
  // the height.
  EXPECT_FALSE(panel->AutoSizeW());
  EXPECT_TRUE(panel->AutoSizeH());
}

TEST(GUIPanel, OwnListFollowsInsertionsRemovalsAndMoves) {
  ui::Form form(nullptr);
  auto* panel = new TGUIPanel(&form);
  auto* other = new TGUIPanel(&form);
  auto* a = new Button(panel, 10, 10);
  auto* b = new Button(panel, 10, 10);
  auto* c = new Button(panel, 10, 10);
  EXPECT_EQ(panel->GetControlIndex(c), 2);
  panel->SetControlIndex(c, 0);
  EXPECT_EQ(panel->GetControlIndex(c), 0);
  EXPECT_EQ(panel->GetControlIndex(a), 1);
  // Three children have the indexes 0 to 2, so 3 is already outside.
  panel->SetControlIndex(c, 3);  // out of range: nothing
  EXPECT_EQ(panel->GetControlIndex(c), 0);
  b->SetParent(other);
  // A control that has moved to another parent is unknown here and reads as -1. Deleting a child
  // also takes it off the list, so only c is left at the end.
  EXPECT_EQ(panel->GetControlIndex(b), -1);
  EXPECT_EQ(other->GetControlIndex(b), 0);
  delete a;
  EXPECT_EQ(panel->ControlListCount(), 1);
}

struct AlignerCase {
  ui::Form form{nullptr};
  TGUIPanelAligner* aligner = new TGUIPanelAligner(&form);
  AlignerCase(int32_t width, int32_t height) {
    aligner->SetParent(&form);
    aligner->SetBounds(0, 0, width, height);
  }
};

TEST(GUIPanelAligner, CentresItsChildren) {
  AlignerCase c(415, 41);
  auto* button = new Button(c.aligner, 122, 25);
  c.aligner->SetAlignment(alpCenter);
  // (415 - 122) / 2 rounds down to 146 and (41 - 25) / 2 is 8. A new width centres the child again
  // without another call: (215 - 122) / 2 gives 46.
  EXPECT_EQ(button->Left(), 146);
  EXPECT_EQ(button->Top(), 8);
  c.aligner->SetWidth(215);
  EXPECT_EQ(button->Left(), 46);
}

TEST(GUIPanelAligner, DocksAndPlacesByTheAlignment) {
  AlignerCase c(200, 100);
  auto* a = new Button(c.aligner, 50, 20);
  auto* b = new Button(c.aligner, 60, 30);
  c.aligner->SetAlignment(alpTop);
  EXPECT_EQ(a->Align(), ui::alTop);
  EXPECT_EQ(a->BoundsRect(), ui::BoundsRect(0, 0, 200, 20));
  EXPECT_EQ(b->Top(), 20);
  // Docked right, the first child keeps the width the top dock gave it.
  c.aligner->SetAlignment(alpRight);
  EXPECT_EQ(a->Align(), ui::alRight);
  EXPECT_EQ(a->BoundsRect(), ui::BoundsRect(0, 0, 200, 100));
  // 200 - 60: the second child lies at the right edge with the width it was created with.
  EXPECT_EQ(b->Left(), 140);
}

TEST(GUIPanelAligner, WithoutVisibleChildrenNothingChanges) {
  AlignerCase c(200, 100);
  auto* a = new Button(c.aligner, 50, 20);
  a->SetBounds(7, 9, 50, 20);
  a->Hide();
  // The only child is hidden, so neither the new alignment nor the explicit update may touch its
  // bounds.
  c.aligner->SetAlignment(alpHorizontalCenter);
  c.aligner->UpdateAlignment();
  EXPECT_EQ(a->BoundsRect(), ui::BoundsRect(7, 9, 50, 20));
}

}  // namespace
