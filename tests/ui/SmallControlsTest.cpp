/*
 * Checks a progress bar, a panel, a window button and the rounding helpers, mostly through numbers
 * instead of pictures. Geometry comes from functions that take sizes and return rectangles, arcs
 * or lines, so those tests need no window. Repainting is checked by counting: invalidations logged
 * by a recording view, or outlines drawn on a counting canvas. The fade of the window button is
 * driven by calling its tick directly, so no test waits for a timer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui/controls/KRVPanel.h"
#include "ui/controls/KRVProgressBar.h"
#include "ui/controls/KRVWinControlButton.h"
#include "ui/controls/RoundedCorners.h"
#include "ui/controls/RoundedShape.h"
#include "OutlineCountingCanvas.h"
#include "RecordingViews.h"
#include "ui/window/core/Form.h"

namespace {

TEST(KRVProgressBar, ValueIsClampedToItsLimits) {
  ui::Form form(nullptr);
  auto* bar = new TKRVProgressBar(&form);
  bar->SetValue(150);
  EXPECT_EQ(bar->Value(), 100);
  bar->SetValue(-5);
  EXPECT_EQ(bar->Value(), 0);
  // MaxValue is set while the value is 0; the clamping to the new limit is seen in the SetValue
  // that follows.
  bar->MaxValue = 60;
  bar->SetValue(70);
  EXPECT_EQ(bar->Value(), 60);
}

TEST(KRVProgressBar, GradientsSplitTheFilledLengthInHalves) {
  // Half of 400 is filled, so the two halves are 100 wide each. The gradients reach slightly past
  // their rectangles, to 101 and from 99 to 202, and run along the middle of the height. Both have
  // the same colour where the halves meet.
  const auto segments = TKRVProgressBar::Segments(400, 20, 50);
  // The parentheses around the braced value are needed: the preprocessor would otherwise split the
  // macro's arguments at its commas.
  EXPECT_EQ(segments[0].Rect, (ui::RectF{0, 0, 100, 20}));
  EXPECT_EQ(segments[1].Rect, (ui::RectF{100, 0, 100, 20}));
  EXPECT_EQ(segments[0].Gradient.From, (ui::PointF{0, 10}));
  EXPECT_EQ(segments[0].Gradient.To, (ui::PointF{101, 10}));
  EXPECT_EQ(segments[1].Gradient.From, (ui::PointF{99, 10}));
  EXPECT_EQ(segments[1].Gradient.To, (ui::PointF{202, 10}));
  EXPECT_EQ(segments[0].Gradient.FromColor, 0xFF104BA0u);
  EXPECT_EQ(segments[0].Gradient.ToColor, 0xFFFF1464u);
  EXPECT_EQ(segments[1].Gradient.FromColor, 0xFFFF1464u);
  EXPECT_EQ(segments[1].Gradient.ToColor, 0xFFFFC800u);

  const auto full = TKRVProgressBar::Segments(400, 20, 100);
  EXPECT_FLOAT_EQ(full[1].Rect.X + full[1].Rect.Width, 400);
  const auto empty = TKRVProgressBar::Segments(400, 20, 0);
  EXPECT_EQ(empty[0].Rect.Width, 0);
  EXPECT_EQ(empty[1].Rect.Width, 0);
  // Odd sizes keep their fractions.
  EXPECT_FLOAT_EQ(TKRVProgressBar::Segments(301, 21, 33)[1].Rect.X, 301 * 33 / 100.0f / 2);
}

TEST(RoundedShape, ShapeFollowsBorderWidthAndCornerRadius) {
  EXPECT_EQ(ui::RoundedShapeFor(200, 100, 0, 30).ShapeKind, ui::RoundedShape::OutsideOnly);
  const ui::RoundedShape outline = ui::RoundedShapeFor(200, 100, 1, 0);
  EXPECT_EQ(outline.ShapeKind, ui::RoundedShape::Outline);
  EXPECT_EQ(outline.OutlineRect, (ui::RectF{0, 0, 199, 99}));
  // A radius of 1 still counts as square corners.
  EXPECT_EQ(ui::RoundedShapeFor(200, 100, 1, 1).ShapeKind, ui::RoundedShape::Outline);

  const ui::RoundedShape rounded = ui::RoundedShapeFor(200, 100, 1, 31);
  ASSERT_EQ(rounded.ShapeKind, ui::RoundedShape::Rounded);
  ASSERT_EQ(rounded.Path.Arcs.size(), 4u);
  const float r = 15;
  // The corner radius 31 gives arc boxes of 15, half of it rounded down. The far boxes start at
  // 200 - 15 - 1 = 184 and 100 - 15 - 1 = 84. The order is top left, top right, bottom right,
  // bottom left, and each arc ends at the angle where the next one starts.
  const ui::RectF boxes[] = {{0, 0, r, r}, {200 - r - 1, 0, r, r}, {200 - r - 1, 100 - r - 1, r, r}, {0, 100 - r - 1, r, r}};
  const float starts[] = {180, 270, 0, 90};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rounded.Path.Arcs[i].Box, boxes[i]) << i;
    EXPECT_EQ(rounded.Path.Arcs[i].StartAngle, starts[i]) << i;
    EXPECT_EQ(rounded.Path.Arcs[i].SweepAngle, 90) << i;
  }
}

TEST(KRVPanel, SettersRepaintOnlyOutsideAnUpdate) {
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  form.HandleNeeded();
  auto* panel = new TKRVPanel(&form);
  panel->SetParent(&form);
  EXPECT_EQ(panel->Color(), ui::clWhite);
  EXPECT_EQ(panel->OutsideColor, ui::clWhite);
  uitest::ViewLog& log = views.Last();
  // Creating and parenting the panel may already have invalidated it, so the checks compare with
  // this count instead of zero.
  const int before = log.Invalidations;
  panel->SetBorderWidth(1);  // unchanged
  EXPECT_EQ(log.Invalidations, before);
  panel->SetCornerRadius(10);
  EXPECT_EQ(log.Invalidations, before + 1);
  // Updates nest: the first EndUpdate repaints nothing, and the second makes one repaint out of
  // two colour changes.
  panel->BeginUpdate();
  panel->BeginUpdate();
  panel->SetColor(ui::clBlack);
  panel->SetBorderColor(ui::clGray);
  panel->EndUpdate();
  EXPECT_EQ(log.Invalidations, before + 1);
  panel->EndUpdate();
  EXPECT_EQ(log.Invalidations, before + 2);
}

TEST(KRVPanel, ItsFaceIsPaintedOnceForItsSizeAndColours) {
  ui::Form form(nullptr);
  auto* panel = new TKRVPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 200, 100);
  panel->SetColor(ui::Rgb(0x20, 0x20, 0x20));
  // Lives outside the paint lambda because each paint gets a fresh canvas, while the count has to
  // run on over all steps.
  int32_t outlines = 0;
  auto paint = [&](int32_t width, int32_t height) {
    uitest::OutlineCountingCanvas canvas(width, height, outlines);
    panel->Paint(canvas);
  };
  // The steps build on each other and Outlines is a running total, so they cannot be reordered. A
  // total that stays the same means the stored face was copied. OutsideColor is assigned without a
  // setter, so the change has to be noticed while painting.
  struct Step {
    std::function<void()> Change;
    int32_t CanvasWidth;
    int32_t Outlines;
    const char* What;
  } steps[] = {
      {[] {}, 200, 1, "the first paint paints the face"},
      {[] {}, 200, 1, "a repaint copies it"},
      {[&] { panel->SetColor(ui::clBlack); }, 200, 2, "a new fill paints it anew"},
      {[&] { panel->OutsideColor = ui::clGray; }, 200, 3, "so does a new outside colour"},
      {[&] { panel->SetBounds(0, 0, 300, 100); }, 300, 4, "and a new size"},
      {[] {}, 400, 5, "a canvas wider than the panel is painted directly"},
      {[] {}, 400, 6, "every time"},
  };
  for (const Step& step : steps) {
    step.Change();
    paint(step.CanvasWidth, 100);
    EXPECT_EQ(outlines, step.Outlines) << step.What;
  }
}

TEST(KRVProgressBar, AnUnchangedValueDoesNotRepaint) {
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  form.HandleNeeded();
  auto* bar = new TKRVProgressBar(&form);
  bar->SetParent(&form);
  uitest::ViewLog& log = views.Last();
  bar->SetValue(40);
  const int after = log.Invalidations;
  bar->SetValue(40);
  EXPECT_EQ(log.Invalidations, after);
  bar->SetBackgroundColor(bar->BackgroundColor());
  EXPECT_EQ(log.Invalidations, after);
}

struct Hover {
  ui::Form form{nullptr};
  TKRVWinControlButton* button = new TKRVWinControlButton(&form);
  // Ticks until the fade ends or count is reached, and returns the colour after each tick. With a
  // generous count the length of the result shows how many steps the fade took.
  std::vector<TColor> Ticks(int count) {
    std::vector<TColor> colors;
    for (int i = 0; i < count && button->Fading(); ++i) {
      button->FadeTick();
      colors.push_back(button->ActualDrawColor());
    }
    return colors;
  }
};

TEST(KRVWinControlButton, HoverFadesInThreeStepsEachWay) {
  Hover h;
  EXPECT_EQ(h.button->ActualDrawColor(), 0xA8A8A8u);
  h.button->MouseEnter();
  // The step is (255 - 168) div 4 = 21, or 0x15: 0xA8, 0xBD, 0xD2. The third phase is the full end
  // colour, not another step, which would give 0xE7. The way back passes the same phases.
  EXPECT_EQ(h.Ticks(10), (std::vector<TColor>{0xBDBDBD, 0xD2D2D2, 0xFFFFFF}));
  EXPECT_FALSE(h.button->Fading());
  h.button->MouseLeave();
  EXPECT_EQ(h.Ticks(10), (std::vector<TColor>{0xD2D2D2, 0xBDBDBD, 0xA8A8A8}));
  EXPECT_FALSE(h.button->Fading());
}

TEST(KRVWinControlButton, AReversalContinuesFromThePhaseReached) {
  Hover h;
  h.button->MouseEnter();
  h.Ticks(1);
  h.button->MouseLeave();
  // One tick in reached phase 1, so one tick out is enough to return to the resting colour.
  EXPECT_EQ(h.Ticks(10), (std::vector<TColor>{0xA8A8A8}));
  EXPECT_EQ(h.button->FadePhase(), 0);
}

TEST(KRVWinControlButton, TheFadeStepFollowsTheColoursPerChannel) {
  Hover h;
  h.button->SetSymbolColor(0xE5E5E5);
  EXPECT_EQ(h.button->ActualDrawColor(), 0xE5E5E5u);
  h.button->MouseEnter();
  // (255 - 229) div 4 = 6 per phase.
  EXPECT_EQ(h.Ticks(2), (std::vector<TColor>{0xEBEBEB, 0xF1F1F1}));
}

TEST(KRVWinControlButton, SymbolsAreDrawnAtThreeTimesTheirSize) {
  const TKRVWinControlSymbol minimize = TKRVWinControlButton::SymbolFor(btMinimize, 12);
  EXPECT_EQ(minimize.B, 36);
  EXPECT_FLOAT_EQ(minimize.PenWidth, 4.8f);
  ASSERT_EQ(minimize.Lines.size(), 1u);
  EXPECT_EQ(minimize.Lines[0].first, (ui::PointF{0, 17}));
  EXPECT_EQ(minimize.Lines[0].second, (ui::PointF{36, 17}));

  const TKRVWinControlSymbol maximize = TKRVWinControlButton::SymbolFor(btMaximize, 12);
  ASSERT_EQ(maximize.Outlines.size(), 1u);
  // o is half the pen plus 1, which leaves the same distance on the far side: 3.4 + 29.2 = 32.6 =
  // 36 - 3.4. The corners are cut by one pen width c, so the square becomes eight points,
  // clockwise from the left edge.
  const float o = 2.4f + 1, s = 36 - 4.8f - 2, c = 4.8f;
  const std::vector<ui::PointF> expected = {{o, o + c}, {o + c, o}, {o + s - c, o}, {o + s, o + c},
                                            {o + s, o + s - c}, {o + s - c, o + s}, {o + c, o + s}, {o, o + s - c}};
  ASSERT_EQ(maximize.Outlines[0].size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(maximize.Outlines[0][i].X, expected[i].X, 1e-4) << i;
    EXPECT_NEAR(maximize.Outlines[0][i].Y, expected[i].Y, 1e-4) << i;
  }

  const TKRVWinControlSymbol restore = TKRVWinControlButton::SymbolFor(btRestore, 12);
  ASSERT_EQ(restore.Outlines.size(), 2u);
  // The sums may round differently in float than in the code under test, hence the tolerance. The
  // second outline starts 1.75 pen widths further right, is 36 - 14.4 = 21.6 wide and has its
  // corners cut by 0.75 of a pen width.
  EXPECT_NEAR(restore.Outlines[0][0].X, 2.4f + 0.75f, 1e-4);
  EXPECT_NEAR(restore.Outlines[0][0].Y, 2.4f + 0.75f + 0.65f * 4.8f, 1e-4);
  EXPECT_NEAR(restore.Outlines[1][1].X, 2.4f + 0.75f + 1.75f * 4.8f + 0.75f * 4.8f, 1e-4);
  EXPECT_NEAR(restore.Outlines[1][2].X, 2.4f + 0.75f + 1.75f * 4.8f + (36 - 3 * 4.8f) - 0.75f * 4.8f, 1e-4);

  const TKRVWinControlSymbol close = TKRVWinControlButton::SymbolFor(btClose, 12);
  ASSERT_EQ(close.Lines.size(), 2u);
  EXPECT_EQ(close.Lines[0].first, (ui::PointF{2.4f, 2.4f}));
  EXPECT_EQ(close.Lines[0].second, (ui::PointF{33.6f, 33.6f}));
  EXPECT_EQ(close.Lines[1].first, (ui::PointF{33.6f, 2.4f}));
}

TEST(KRVWinControlButton, SymbolIsCentredUnlessMarginsPlaceIt) {
  ui::Form form(nullptr);
  auto* button = new TKRVWinControlButton(&form);
  button->SetBounds(0, 0, 30, 30);
  button->SetShapeSize(12);
  EXPECT_EQ(button->SymbolRect(), ui::BoundsRect(9, 9, 12, 12));
  // Zero is a real margin that puts the symbol at the edge; -1 below returns to centring.
  button->SetShapeMarginLeft(2);
  button->SetShapeMarginTop(0);
  EXPECT_EQ(button->SymbolRect(), ui::BoundsRect(2, 0, 12, 12));
  button->SetShapeMarginLeft(-1);
  // Centring 12 in 8 would give (8 - 12) / 2 = -2; the left edge stops at 0 instead.
  button->SetWidth(8);
  EXPECT_EQ(button->SymbolRect().Left, 0);
}

TEST(RoundedCorners, StylesMapToTheCornerPreference) {
  // Styles 0 to 3 pass through unchanged, and the values outside that range fall back to 0.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}};
  for (const auto& [style, preference] : cases) EXPECT_EQ(WindowCornerPreference(style), preference) << style;
}

}  // namespace
