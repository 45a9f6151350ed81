/*
 * Checks how a TAppListPanel paints itself and when it asks for a repaint. The paint tests put a
 * 400 by 60 row on a form, hand it its colours, border width and corner radius, and let it paint
 * into a canvas that records the anti-aliased calls. They then compare the order, geometry and
 * colours of those calls with worked-out values. The last test counts the invalidations in a view
 * log instead, so it builds its own form with a handle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PixelCanvas.h"
#include "RecordingViews.h"
#include "ui/controls/AppListPanel.h"
#include "ui/window/core/Form.h"
#include "ui/window/widgets/Label.h"

namespace {

// The anti-aliased calls a paint makes, in order.
struct Drawn {
  // What decides which of the other fields carry a value; the recorder leaves the rest empty or
  // zero.
  enum Kind { Cleared, PathDrawn, PathFilled, RectangleDrawn } What;
  ui::Argb Color = 0;  // Cleared, PathFilled
  ui::Pen Pen;         // PathDrawn, RectangleDrawn
  std::vector<ui::PathArc> Arcs;
  ui::RectF Rect;
};

// The four overrides record without calling the base class, so the pixels of this canvas show
// nothing of these calls. A test can therefore tell a plain fill from an anti-aliased one.
class RecordingCanvas : public uitest::PixelCanvas {
 public:
  using PixelCanvas::PixelCanvas;
  void Clear(ui::Argb color) override { Calls.push_back({Drawn::Cleared, color, {}, {}, {}}); }
  void DrawPath(const ui::ArcPath& path, const ui::Pen& pen) override {
    // The arcs are copied, so a record stays valid after the path that the paint built is gone.
    Calls.push_back({Drawn::PathDrawn, 0, pen, path.Arcs, {}});
  }
  void FillPath(const ui::ArcPath& path, ui::Argb color) override {
    Calls.push_back({Drawn::PathFilled, color, {}, path.Arcs, {}});
  }
  void DrawRectangle(const ui::RectF& rect, const ui::Pen& pen) override {
    Calls.push_back({Drawn::RectangleDrawn, 0, pen, {}, rect});
  }
  std::vector<Drawn> Calls;
};

// Answers call `index` after checking that it is of the kind expected.
const Drawn& Call(const std::vector<Drawn>& calls, size_t index, Drawn::Kind kind) {
  // An ASSERT cannot stand in a function that returns a value, so a wrong kind is reported and the
  // test runs on. A missing index makes at() throw. The answer refers into the caller's vector,
  // which must outlive it.
  EXPECT_EQ(calls.at(index).What, kind) << "call " << index;
  return calls.at(index);
}

// The list's dark colours; the byte order shows in the ARGB values.
constexpr TColor kOutside = ui::Rgb(0x0E, 0x15, 0x20);
constexpr TColor kRow = ui::Rgb(0x20, 0x20, 0x20), kRowBorder = ui::Rgb(0x45, 0x45, 0x45);
// The channels differ by one here, so swapping red and blue would show: 2A 2B 2C must come out as
// 0xFF2A2B2C. The equal channels of kRow could not reveal that.
constexpr TColor kHigh = ui::Rgb(0x2A, 0x2B, 0x2C), kHighBorder = ui::Rgb(0x37, 0x38, 0x39);
constexpr TColor kSel = ui::Rgb(0x34, 0x35, 0x36), kSelBorder = ui::Rgb(0xA6, 0xA7, 0xA8);

struct AppListPanelPaint : ::testing::Test {
  AppListPanelPaint() : row(new TAppListPanel(&form)) {
    row->SetParent(&form);
    row->SetBounds(0, 0, 400, 60);
  }
  // Taking arguments, this hides the gtest hook of the same name and does not override it. It runs
  // where a test calls it, which lets one test paint a row that has no parameters yet.
  void SetUp(int32_t borderWidth, int32_t cornerRadius) {
    row->SetParameters(kOutside, kRow, kRowBorder, kHigh, kHighBorder, kSel, kSelBorder, borderWidth, cornerRadius);
  }
  std::vector<Drawn> Painted() {
    // A fresh canvas for each paint keeps the calls of earlier paints out of the answer.
    RecordingCanvas canvas(row->Width(), row->Height());
    row->Paint(canvas);
    return canvas.Calls;
  }

  ui::Form form{nullptr};
  TAppListPanel* row;
};

void ExpectArcs(const std::vector<ui::PathArc>& arcs, const std::vector<ui::PathArc>& expected) {
  // The size check ends this function before the loop could read past the end of the expected
  // arcs.
  ASSERT_EQ(arcs.size(), expected.size());
  for (size_t i = 0; i < arcs.size(); ++i) {
    EXPECT_EQ(arcs[i].Box, expected[i].Box) << i;
    EXPECT_EQ(arcs[i].StartAngle, expected[i].StartAngle) << i;
    EXPECT_EQ(arcs[i].SweepAngle, expected[i].SweepAngle) << i;
  }
}

TEST_F(AppListPanelPaint, TheListsRadiusDrawsQuarterArcsInFifteenPixelSquaresThenFills) {
  SetUp(1, 30);
  const std::vector<Drawn> calls = Painted();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(Call(calls, 0, Drawn::Cleared).Color, 0xFF0E1520u);
  // Radius 30 halves to squares of 15. The right squares start at 400 - 15 - 1 = 384 and the lower
  // ones at 60 - 15 - 1 = 44. The corners run from the top left by way of the top right, each
  // starting 90 degrees further on.
  const std::vector<ui::PathArc> arcs = {{{0, 0, 15, 15}, 180, 90},
                                         {{384, 0, 15, 15}, 270, 90},
                                         {{384, 44, 15, 15}, 0, 90},
                                         {{0, 44, 15, 15}, 90, 90}};
  const auto& outline = Call(calls, 1, Drawn::PathDrawn);
  ExpectArcs(outline.Arcs, arcs);
  EXPECT_EQ(outline.Pen.Color, 0xFF454545u);
  EXPECT_EQ(outline.Pen.Width, 1);
  const auto& fill = Call(calls, 2, Drawn::PathFilled);
  ExpectArcs(fill.Arcs, arcs);
  EXPECT_EQ(fill.Color, 0xFF202020u);
}

TEST_F(AppListPanelPaint, BorderWidthAndRadiusDecideTheShape) {
  // A border of 0 or less ends the paint after the clear. Otherwise the halved radius decides: 1 /
  // 2 = 0 gives one rectangle, 2 / 2 = 1 and 31 / 2 = 15 give a path drawn and then filled.
  struct Case {
    int32_t BorderWidth, CornerRadius;
    size_t Calls;              // after the clear
    float ArcSide;             // rounded cases
    const char* What;
  } cases[] = {
      {0, 30, 0, 0, "no border: only the outside colour"},
      {-2, 30, 0, 0, "a negative border draws nothing"},
      {1, 1, 1, 0, "radius 1: a plain outline"},
      {1, 0, 1, 0, "radius 0: a plain outline"},
      {1, 2, 2, 1, "radius 2: squares of 1"},
      {3, 31, 2, 15, "an odd radius halves down"},
  };
  for (const Case& c : cases) {
    SetUp(c.BorderWidth, c.CornerRadius);
    const std::vector<Drawn> calls = Painted();
    ASSERT_EQ(calls.size(), 1 + c.Calls) << c.What;
    EXPECT_EQ(Call(calls, 0, Drawn::Cleared).Color, 0xFF0E1520u) << c.What;
    if (c.Calls == 1) {
      const auto& outline = Call(calls, 1, Drawn::RectangleDrawn);
      // The outline measures one less than the row, 399 by 59 for 400 by 60.
      EXPECT_EQ(outline.Rect, (ui::RectF{0, 0, 399, 59})) << c.What;
      EXPECT_EQ(outline.Pen.Color, 0xFF454545u) << c.What;
    }
    if (c.Calls == 2) {
      const auto& outline = Call(calls, 1, Drawn::PathDrawn);
      const float d = c.ArcSide;
      ExpectArcs(outline.Arcs, {{{0, 0, d, d}, 180, 90},
                                {{400 - d - 1, 0, d, d}, 270, 90},
                                {{400 - d - 1, 60 - d - 1, d, d}, 0, 90},
                                {{0, 60 - d - 1, d, d}, 90, 90}});
      EXPECT_EQ(outline.Pen.Width, static_cast<float>(c.BorderWidth)) << c.What;
    }
  }
}

TEST_F(AppListPanelPaint, EachLookPaintsItsBorderAndFillAndLendsTheFillToItsLabels) {
  // The label takes its parent's colour, so it shows whether a state change reaches the row's own
  // Color and not just the painted fill.
  auto* caption = new ui::Label(row);
  caption->SetParent(row);
  caption->SetParentColor(true);
  SetUp(1, 30);
  // Normal comes last because the row starts in that state; this way each SetState is a real
  // change and the way back is covered too.
  struct Case {
    TAppListPanelState State;
    ui::Argb Pen, Fill;
    TColor Color;
  } cases[] = {
      {psHighligthed, 0xFF373839, 0xFF2A2B2C, kHigh},
      {psSelected, 0xFFA6A7A8, 0xFF343536, kSel},
      {psNormal, 0xFF454545, 0xFF202020, kRow},
  };
  for (const Case& c : cases) {
    row->SetState(c.State);
    const std::vector<Drawn> calls = Painted();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(Call(calls, 1, Drawn::PathDrawn).Pen.Color, c.Pen) << c.State;
    EXPECT_EQ(Call(calls, 2, Drawn::PathFilled).Color, c.Fill) << c.State;
    EXPECT_EQ(row->Color(), c.Color) << c.State;
    EXPECT_EQ(caption->Color(), c.Color) << c.State;
  }

  // New parameters replace the old ones.
  row->SetParameters(ui::clBlack, ui::clWhite, ui::clGray, kHigh, kHighBorder, kSel, kSelBorder, 2, 30);
  // The row is in the normal state again, so the new row colours show: white fill, grey border,
  // black outside.
  const std::vector<Drawn> calls = Painted();
  EXPECT_EQ(Call(calls, 0, Drawn::Cleared).Color, 0xFF000000u);
  EXPECT_EQ(Call(calls, 1, Drawn::PathDrawn).Pen.Color, 0xFF808080u);
  EXPECT_EQ(Call(calls, 1, Drawn::PathDrawn).Pen.Width, 2);
  EXPECT_EQ(Call(calls, 2, Drawn::PathFilled).Color, 0xFFFFFFFFu);
}

TEST_F(AppListPanelPaint, BeforeItsParametersARowShowsOnlyItsPlainColour) {
  EXPECT_FALSE(row->SetupDone());
  EXPECT_EQ(row->State(), psNormal);
  RecordingCanvas canvas(row->Width(), row->Height());
  // Without parameters a new state has no colours to bring, so Color stays white and none of the
  // recorded calls is made.
  row->SetState(psSelected);
  row->Paint(canvas);
  EXPECT_TRUE(canvas.Calls.empty());
  EXPECT_EQ(canvas.Pixel({0, 0}), ui::clWhite);
  EXPECT_EQ(canvas.Pixel({399, 59}), ui::clWhite);
  EXPECT_EQ(row->Color(), ui::clWhite);
}

TEST(AppListPanel, OnlyAChangedStateRepaints) {
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  // The handle has to exist first, since the invalidations are counted in the log of the view made
  // last.
  form.HandleNeeded();
  auto* row = new TAppListPanel(&form);
  row->SetParent(&form);
  uitest::ViewLog& log = views.Last();
  // Counting from here leaves out whatever creating and parenting the row has invalidated.
  const int before = log.Invalidations;
  row->SetParameters(kOutside, kRow, kRowBorder, kHigh, kHighBorder, kSel, kSelBorder, 1, 30);
  EXPECT_EQ(log.Invalidations, before) << "parameters wait for the next paint";
  row->SetState(psNormal);
  EXPECT_EQ(log.Invalidations, before);
  row->SetState(psHighligthed);
  EXPECT_EQ(log.Invalidations, before + 1);
  row->SetState(psHighligthed);
  EXPECT_EQ(log.Invalidations, before + 1);
  row->SetState(psSelected);
  EXPECT_EQ(log.Invalidations, before + 2);
}

}  // namespace
