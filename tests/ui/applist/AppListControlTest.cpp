/*
 * Drives the list control as a window would, through paint, mouse, wheel and key calls, and checks
 * the result in its model, its hint and the painted pixels. The fixture fills a 500 by 400 list
 * with 1000 rows, far more than fit. Input reaches the model through the control, and the model's
 * row positions tell the tests where to click or which pixel to read. Tests that involve leaving
 * the control also inform the shared hint controller.
 */
#include <gtest/gtest.h>

#include "../OutlineCountingCanvas.h"
#include "../PixelCanvas.h"
#include "ui/applist/AppList.h"
#include "ui/window/core/Form.h"
#include "ui/window/input/Hints.h"

namespace {

// The doubled && has to come back unchanged in the hint. Only even rows have an icon, so counting
// drawn icons counts about half of the painted rows.
TAppListItem ControlItem(int32_t i) {
  TAppListItem item;
  item.AppID = u"id" + IntToStr(i);
  item.AppName = u"Tom && Jerry " + IntToStr(i);
  item.AppDesc = u"1.0 | Maker";
  item.SizeStr = u"5 MB";
  item.AppType = u"Normal";
  item.IconIndex = i % 2 == 0 ? 0 : -1;
  return item;
}

// Read back at (2, 2), a point that lies outside the first card.
constexpr TColor kBack = ui::Rgb(0x10, 0x20, 0x30);

}  // namespace

// The form is the list's parent and owns it, so the list is a plain pointer that is not deleted
// here.
struct AppListControlTest : testing::Test {
  AppListControlTest() : list(new TAppList(&form)) {
    list->SetParent(&form);
    list->ColorMainBackground = kBack;
    // Each reading of the clock is 1000 later than the one before, so the tests do not depend on
    // real time.
    list->Now = [this] { return tick += 1000; };
    list->OnDrawIcon = [this](ui::Canvas&, int32_t index, const ui::Rect& box) {
      ++iconsDrawn;
      EXPECT_EQ(box.Width(), 32);
    };
    TAppListModel& m = list->Model();
    m.SetMinRowWidth(300);
    m.BeginUpdate();
    for (int32_t i = 0; i < 1000; ++i) m.Add(ControlItem(i));
    list->SetBounds(0, 0, 500, 400);
    m.EndHandlerLocks(true);
    m.EndUpdate(true);
  }
  ui::Form form{nullptr};
  TAppList* list;
  uint64_t tick = 0;
  int32_t iconsDrawn = 0;
};

TEST_F(AppListControlTest, PaintsOnlyTheRowsInView) {
  uitest::PixelCanvas canvas(500, 400);
  list->Paint(canvas);
  // Visible here means not filtered out: all 1000 rows count, though only a few are painted.
  EXPECT_EQ(list->Model().CountVisible(), 1000);
  EXPECT_GT(iconsDrawn, 0);
  EXPECT_LE(iconsDrawn, 3);  // the even rows among the five or so in view
  EXPECT_EQ(canvas.Pixel(ui::Point{2, 2}), kBack);
}

TEST_F(AppListControlTest, MouseAndWheelReachTheModel) {
  const int32_t step = list->Model().Rows()[1].Top - list->Model().Rows()[0].Top;
  list->MouseDown(ui::MouseButton::Left, 0, 50, list->Model().Rows()[0].Top + 10);
  EXPECT_TRUE(list->Model().Rows()[0].Selected);
  // Ten notches of 120 downwards scroll the list by 1200. The row under the point is looked up
  // afterwards, because its number depends on the new position.
  EXPECT_TRUE(list->MouseWheel(0, -120 * 10, ui::Point{50, 50}));
  EXPECT_EQ(list->Model().ScrollPos(), 1200);
  const int32_t under = list->Model().RowAtPoint(50, 20);
  ASSERT_GE(under, 0);
  EXPECT_EQ(list->HintAt(50, 20), u"Tom && Jerry " + IntToStr(under) + u"\r\n1.0 | Maker\r\n");
  EXPECT_TRUE(list->HandleKeyUp(kVkDown, 0, 5000));
  EXPECT_GT(step, 0);
}

TEST_F(AppListControlTest, TheHintFollowsTheRowUnderTheMouse) {
  const TAppListModel& m = list->Model();
  list->MouseMove(0, 50, m.Rows()[0].Top + 10);
  EXPECT_TRUE(list->ShowHint());
  EXPECT_EQ(list->Hint(), u"Tom && Jerry 0\r\n1.0 | Maker\r\n");
  list->MouseMove(0, 50, m.Rows()[1].Top + 10);
  EXPECT_EQ(list->Hint(), u"Tom && Jerry 1\r\n1.0 | Maker\r\n");
  // Between the cards there is none.
  list->MouseMove(0, 2, 2);
  EXPECT_FALSE(list->ShowHint());
}

TEST_F(AppListControlTest, TheWheelMovesTheHintAndLeavingClearsTheHighlight) {
  const TAppListModel& m = list->Model();
  const int32_t y = m.Rows()[0].Top + 10;
  list->MouseMove(0, 50, y);
  ASSERT_TRUE(m.Rows()[0].Focused);
  ASSERT_EQ(list->Hint(), u"Tom && Jerry 0\r\n1.0 | Maker\r\n");
  // The wheel brings another row under the resting pointer: its hint, not the last one's.
  list->MouseWheel(0, -120 * 10, ui::Point{50, y});
  const int32_t under = m.RowAtPoint(50, y);
  // Row 0 would prove nothing, since its hint was already showing before the wheel turned.
  ASSERT_GT(under, 0);
  EXPECT_EQ(list->Hint(), u"Tom && Jerry " + IntToStr(under) + u"\r\n1.0 | Maker\r\n");
  list->MouseMove(0, 50, y);
  EXPECT_TRUE(m.Rows()[static_cast<size_t>(under)].Focused);
  // Leaving, as the mouse tracker reports it: the control hears it, the hint stops waiting.
  list->MouseLeave();
  ui::HintController::Instance().HoverChanged(nullptr);
  for (const TAppListRow& row : m.Rows()) EXPECT_FALSE(row.Focused) << TextToUtf8(row.RefData.AppID);
}

// A canvas whose text is as tall as twice its font's size, as a denser screen draws it.
class DenseCanvas : public uitest::PixelCanvas {
 public:
  using uitest::PixelCanvas::PixelCanvas;
  // Height depends only on the font, so sizes 28 and 20 give exactly 56 and 40.
  ui::Size TextExtent(const ui::Font& font, TextView text) override {
    return {static_cast<int32_t>(text.size()) * 8, font.Size * 2};
  }
};

TEST_F(AppListControlTest, RowsGrowWithTheHeightTheFontsReallyDraw) {
  list->FontCaption.Size = 28;  // the caption at twice the density
  list->FontText.Size = 20;
  DenseCanvas canvas(500, 400);
  // The fonts are measured during painting, so the metrics and row positions are read only after
  // this call.
  list->Paint(canvas);
  const TAppListModel& m = list->Model();
  EXPECT_EQ(m.Metrics.CaptionHeight, 56);
  EXPECT_EQ(m.Metrics.TextHeight, 40);
  const TAppListRow& row = m.Rows()[0];
  // Caption and description lines fit inside the row, padding included.
  EXPECT_GE(row.Height, 2 * m.PaddingHorizontal + 56 + 40);
  EXPECT_GE(m.Rows()[1].Top, row.Top + row.Height) << "rows do not overprint each other";
}

TEST_F(AppListControlTest, TheHintOfTheRowUnderARestingPointerTakesItsLateVersion) {
  TAppListModel& m = list->Model();
  list->MouseMove(0, 50, m.Rows()[0].Top + 10);
  ASSERT_EQ(list->Hint(), u"Tom && Jerry 0\r\n1.0 | Maker\r\n");
  // Finalisation brings the version of the row under the pointer, and of another row.
  TAppListItem late = ControlItem(0);
  // The item keeps the AppID of row 0, and that is how the model finds the row to update.
  late.AppDesc = u"2.5.1 | Maker";
  m.SetItemData(late);
  EXPECT_EQ(list->Hint(), u"Tom && Jerry 0\r\n2.5.1 | Maker\r\n");
  TAppListItem other = ControlItem(7);
  other.AppDesc = u"9.9 | Maker";
  m.SetItemData(other);
  EXPECT_EQ(list->Hint(), u"Tom && Jerry 0\r\n2.5.1 | Maker\r\n");
  // Gone from the list, the pointer shows no hint when a row changes.
  list->MouseLeave();
  ui::HintController::Instance().HoverChanged(nullptr);
  late.AppDesc = u"3.0 | Maker";
  m.SetItemData(late);
  // With the pointer gone the hint keeps its old text instead of taking 3.0.
  EXPECT_EQ(list->Hint(), u"Tom && Jerry 0\r\n2.5.1 | Maker\r\n");
}

TEST_F(AppListControlTest, EachCardFaceIsPaintedOnceAndEveryRowShowsItsOwnLook) {
  constexpr TColor kRow = ui::Rgb(0x20, 0x20, 0x20), kSelected = ui::Rgb(0x34, 0x35, 0x36);
  list->ColorRowBackground = kRow;
  list->ColorRowSelected = kSelected;
  const TAppListModel& m = list->Model();
  // One counter is shared by all canvases. Every paint gets a new canvas, so a count that stays
  // the same shows that the list itself keeps the painted faces.
  int32_t outlines = 0;
  auto paint = [&] {
    auto canvas = std::make_unique<uitest::OutlineCountingCanvas>(500, 400, outlines);
    list->Paint(*canvas);
    return canvas;
  };
  // A point of the row's card that neither its icon nor its texts cover.
  auto cardFill = [&](uitest::OutlineCountingCanvas& canvas, size_t row) {
    // The point is 3 pixels inside the card's left edge, at half the row's height.
    const TAppListRow& r = m.Rows()[row];
    return canvas.Pixel(ui::Point{m.PaddingVertical + 3, r.Top - m.ScrollPos() + r.Height / 2});
  };

  paint();
  EXPECT_EQ(outlines, 1) << "the rows in view share one face";
  paint();
  EXPECT_EQ(outlines, 1) << "a later paint reuses it";

  list->MouseDown(ui::MouseButton::Left, 0, 50, m.Rows()[1].Top + 10);
  ASSERT_TRUE(m.Rows()[1].Selected);
  auto selected = paint();
  EXPECT_EQ(outlines, 2) << "the selected look has a face of its own";
  EXPECT_EQ(cardFill(*selected, 0), kRow);
  EXPECT_EQ(cardFill(*selected, 1), kSelected);
  EXPECT_EQ(cardFill(*selected, 2), kRow) << "a card after a selected one keeps its own look";

  // Only the background colour changes, yet both faces are painted again, which takes the count
  // from 2 to 4.
  list->ColorRowBackground = ui::Rgb(0xFB, 0xFB, 0xFB);
  auto recoloured = paint();
  EXPECT_EQ(outlines, 4) << "new colours paint both faces anew";
  EXPECT_EQ(cardFill(*recoloured, 0), ui::Rgb(0xFB, 0xFB, 0xFB));
}
