/*
 * Checks TColorPanel from its defaults to its painting, fades, sizing and copying. Most tests use
 * a 100 by 30 panel on a form, paint it into a pixel canvas and compare pixels, lines, polygons or
 * texts with worked-out values. Fades are driven by calling the tick methods directly, and the
 * pause of a click is recorded, so no test waits for real time. The repaint test needs a form with
 * a handle, because it counts invalidations in a view log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PixelCanvas.h"
#include "RecordingViews.h"
#include "SampleImages.h"
#include "support/UiTestControls.h"
#include "ui/controls/ColorPanel.h"
#include "ui/window/core/Form.h"

namespace ui {
// gtest finds this by the namespace of Point, so a failed comparison of points or lines prints
// coordinates and not raw bytes.
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << "," << p.Y << ")"; }
}  // namespace ui

namespace {

using ui::Point;
using Lines = std::vector<std::pair<Point, Point>>;

struct PanelFixture : ::testing::Test {
  PanelFixture() : panel(new TColorPanel(&form)) {
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 100, 30);
    // The pause is replaced by a note of its length, so a click costs no time and a test can see
    // whether the click got as far as pausing.
    panel->Pause = [this](uint32_t ms) { pauses.push_back(ms); };
  }
  uitest::PixelCanvas Painted() {
    // The canvas takes the panel's present size, so bounds must be set before painting.
    uitest::PixelCanvas canvas(panel->Width(), panel->Height());
    panel->Paint(canvas);
    return canvas;
  }
  // Runs a fade's ticks to its end and answers the colours they showed.
  std::vector<TColor> FadeColours(bool (ui::ColorFadePanel::*running)() const, void (ui::ColorFadePanel::*tick)()) {
    std::vector<TColor> seen;
    // The guard ends a fade that fails to stop by itself. The longest sequence expected here has
    // 12 ticks, well below 50.
    for (int guard = 0; (panel->*running)() && guard < 50; ++guard) {
      (panel->*tick)();
      // The colour is read after the tick, so the list includes the one shown by the tick that
      // stops the timer.
      seen.push_back(panel->Color());
    }
    return seen;
  }
  std::vector<TColor> EnterFadeColours() {
    return FadeColours(&ui::ColorFadePanel::EnterFadeRunning, &ui::ColorFadePanel::EnterFadeTick);
  }
  std::vector<TColor> ClickFadeColours() {
    return FadeColours(&ui::ColorFadePanel::ClickFadeRunning, &ui::ColorFadePanel::ClickFadeTick);
  }
  // Releasing the button is what makes a click for the panel; no press is needed before it.
  void LeftClick() { panel->MouseUp(ui::MouseButton::Left, 0, 5, 5); }
  // The mouse enters a panel with a fading hover colour.
  void EnterWithFadeTo(TColor focus) {
    // The settings come before the enter, because the enter decides between swapping at once and
    // starting a fade. Afterwards the fade is running but no tick has shown yet.
    panel->SetFocusColor(focus);
    panel->SetFocusColorEnabled(true);
    panel->SetFadeColorEffect(true);
    panel->MouseEnter();
  }

  ui::Form form{nullptr};
  TColorPanel* panel;
  std::vector<uint32_t> pauses;
};

TEST_F(PanelFixture, StartsWithItsDefaults) {
  // As the picture tests show, -1 stands for no limit on the picture's size.
  EXPECT_EQ(panel->GlyphSizeMin(), -1);
  EXPECT_EQ(panel->GlyphSizeMax(), -1);
  EXPECT_TRUE(panel->BorderTop() && panel->BorderBottom() && panel->BorderLeft() && panel->BorderRight());
  EXPECT_EQ(panel->BorderWidth(), 1);
  EXPECT_EQ(panel->BorderColor(), ui::clBlack);
  EXPECT_EQ(panel->FocusBorderColor(), ui::clBlack);
  EXPECT_EQ(panel->FocusSymbolColor(), ui::clWhite);
  EXPECT_EQ(panel->FocusColor(), 0xFFFFFFu);
  EXPECT_EQ(panel->ClickColor(), 0xFFFFFFu);
  EXPECT_FALSE(panel->FocusColorEnabled() || panel->ClickColorEnabled() || panel->FadeColorEffect());
  EXPECT_EQ(panel->DrawSymbol(), dsNone);
  EXPECT_EQ(panel->DrawSymbolColor(), ui::clWhite);
  EXPECT_EQ(panel->DrawSymbolSize(), 1);
  EXPECT_EQ(panel->Alignment(), taCenter);
  EXPECT_EQ(panel->FadeColorSteps(), 5);
  EXPECT_EQ(panel->FadeEnterStepDelay(), 10);
  EXPECT_EQ(panel->FadeClickStepDelay(), 2);
  EXPECT_EQ(panel->TextLeftPadding(), 1);
  EXPECT_EQ(panel->TextTopPadding(), 1);
  EXPECT_TRUE(panel->TextDrawEnabled());
  EXPECT_FALSE(panel->WordWrap());
  EXPECT_EQ(panel->UpdateLockCount(), 0);
  EXPECT_FALSE(panel->EnterFadeRunning() || panel->ClickFadeRunning());
}

TEST(ColorPanel, SettersRepaintOnlyWhenChangedAndOutsideAnUpdate) {
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  form.HandleNeeded();
  auto* panel = new TColorPanel(&form);
  panel->SetParent(&form);
  uitest::ViewLog& log = views.Last();
  // Counted after parenting, so just the setters below can raise the number. The first three of
  // them pass the values the panel already has.
  const int before = log.Invalidations;
  panel->SetBorderWidth(1);
  panel->SetDrawSymbol(dsNone);
  panel->SetGlyphSizeMin(-1);
  EXPECT_EQ(log.Invalidations, before);
  panel->SetDrawSymbol(dsClose);
  EXPECT_EQ(log.Invalidations, before + 1);

  panel->SetColor(0x123456);
  const int inBracket = log.Invalidations;
  panel->BeginUpdate();
  // The brackets nest: the count is now 2, and the first EndUpdate merely lowers it to 1, which
  // holds back the repaint for the border width and the picture name.
  panel->BeginUpdate();
  panel->SetBorderWidth(3);
  panel->SetGlyphName(u"trash");
  panel->SetColor(0x654321);
  panel->EndUpdate();
  EXPECT_EQ(panel->OrigColor(), 0x654321u);  // every end of a bracket notes the colour
  EXPECT_EQ(log.Invalidations, inBracket + 1);  // only the colour itself
  // This brings the count to 0 and lets the held-back repaint through.
  panel->EndUpdate();
  EXPECT_GT(log.Invalidations, inBracket + 1);
  // One EndUpdate too many must leave the count at 0; a negative count would upset the next
  // bracket.
  panel->EndUpdate();
  EXPECT_EQ(panel->UpdateLockCount(), 0);
}

TEST_F(PanelFixture, HoverWithoutFadeSwapsColoursAtOnce) {
  panel->SetColor(0x101010);
  panel->SetFocusColor(0x202020);
  panel->MouseEnter();
  EXPECT_TRUE(panel->MouseInside());
  EXPECT_EQ(panel->Color(), 0x101010u);  // focus colour off
  panel->MouseLeave();

  panel->SetFocusColorEnabled(true);
  panel->MouseEnter();
  EXPECT_EQ(panel->Color(), 0x202020u);
  // The enter notes the colour it replaces, and the leave below returns to it.
  EXPECT_EQ(panel->PreChangeColor(), 0x101010u);
  panel->MouseLeave();
  EXPECT_FALSE(panel->MouseInside());
  EXPECT_EQ(panel->Color(), 0x101010u);

  // A disabled panel must not take the hover colour, and the later leave must still end at the
  // panel's own colour.
  panel->SetEnabled(false);
  panel->MouseEnter();
  EXPECT_EQ(panel->Color(), 0x101010u);
  panel->SetEnabled(true);
  panel->MouseLeave();
  EXPECT_EQ(panel->Color(), 0x101010u);
}

TEST_F(PanelFixture, AFadeOfFiveStepsShowsSixColoursAndStops) {
  panel->SetColor(0x000000);
  EnterWithFadeTo(0x0000FF);
  ASSERT_TRUE(panel->EnterFadeRunning());
  EXPECT_EQ(panel->Color(), 0x000000u);  // the timer paints, not the enter
  // Red, the low byte, climbs by 255 / 5 = 51 = 0x33 at a time. The first tick shows the starting
  // colour, so five steps give six colours.
  EXPECT_EQ(EnterFadeColours(), (std::vector<TColor>{0x000000, 0x000033, 0x000066, 0x000099, 0x0000CC, 0x0000FF}));
  EXPECT_FALSE(panel->EnterFadeRunning());

  // The way back starts from the colour now shown and again shows it once before moving, hence six
  // colours in reverse.
  panel->MouseLeave();
  EXPECT_EQ(EnterFadeColours(), (std::vector<TColor>{0x0000FF, 0x0000CC, 0x000099, 0x000066, 0x000033, 0x000000}));
}

TEST_F(PanelFixture, MouseEnterWhileAFadeRunsChangesNothing) {
  panel->SetColor(0x000000);
  EnterWithFadeTo(0x0000FF);
  // The first tick shows black and the second 0x000033, so the leave catches the fade part of the
  // way.
  panel->EnterFadeTick();
  panel->EnterFadeTick();
  panel->MouseLeave();  // fades back from 0x000033 toward black
  panel->EnterFadeTick();
  panel->MouseEnter();
  // Step 1 is the one tick made since the leave. Had the enter restarted the fade, the step would
  // be 0 and the noted colour might be the passing 0x000033. The fade therefore ends at black
  // although the mouse is inside.
  EXPECT_EQ(panel->FadeStep(), 1);
  EXPECT_EQ(panel->PreChangeColor(), 0x000000u);
  EXPECT_EQ(EnterFadeColours().back(), 0x000000u);
}

TEST_F(PanelFixture, ClickFadeGoesToTheClickColourAndBack) {
  panel->SetColor(0x000000);
  panel->SetClickColor(0x0000FF);
  panel->SetClickColorEnabled(true);
  panel->SetFadeColorEffect(true);
  LeftClick();
  // The click pauses once for 10 ms before its fade; this is separate from the delay between
  // steps.
  EXPECT_EQ(pauses, std::vector<uint32_t>{10});
  ASSERT_TRUE(panel->ClickFadeRunning());
  // Twelve ticks, six each way. Both halves show their starting colour, so 0x0000FF appears twice
  // in the middle.
  EXPECT_EQ(ClickFadeColours(), (std::vector<TColor>{0x000000, 0x000033, 0x000066, 0x000099, 0x0000CC, 0x0000FF,
                                                     0x0000FF, 0x0000CC, 0x000099, 0x000066, 0x000033, 0x000000}));
  // The returning flag stays set after the fade has ended, so it does not tell whether a fade is
  // running.
  EXPECT_TRUE(panel->ClickFadeReturning());
  EXPECT_FALSE(panel->ClickFadeRunning());

  // A hover fade stops a running click fade.
  panel->SetFocusColor(0x00FF00);
  panel->SetFocusColorEnabled(true);
  LeftClick();
  // The leave starts a hover fade even though no enter came before it. Both fades write the same
  // Color, so they must not run together.
  panel->MouseLeave();
  EXPECT_TRUE(panel->EnterFadeRunning());
  EXPECT_FALSE(panel->ClickFadeRunning());

  // The right button, a disabled panel and a switched-off click colour do nothing.
  panel->ResetColors();
  // With the list emptied, a single entry later would show that one of the three clicks was
  // accepted.
  pauses.clear();
  panel->MouseUp(ui::MouseButton::Right, 0, 1, 1);
  panel->SetEnabled(false);
  LeftClick();
  panel->SetEnabled(true);
  panel->SetClickColorEnabled(false);
  LeftClick();
  EXPECT_TRUE(pauses.empty());
  EXPECT_FALSE(panel->ClickFadeRunning());
}

TEST_F(PanelFixture, ClickWithoutFadeKeepsTheClickColourUntilTheMouseLeaves) {
  panel->SetColor(0x111111);
  panel->SetFocusColor(0x222222);
  panel->SetClickColor(0x333333);
  panel->SetClickColorEnabled(true);
  panel->MouseEnter();
  LeftClick();
  EXPECT_EQ(panel->Color(), 0x333333u);
  panel->MouseLeave();
  EXPECT_EQ(panel->Color(), 0x333333u);  // focus colour off: nothing restores it

  // The click colour is still showing, so the panel's own colour has to be set again before the
  // second half. There the enter notes 0x111111, the hover and the click replace it, and the leave
  // brings it back.
  panel->SetColor(0x111111);
  panel->SetFocusColorEnabled(true);
  panel->MouseEnter();
  LeftClick();
  panel->MouseLeave();
  EXPECT_EQ(panel->Color(), 0x111111u);
}

TEST_F(PanelFixture, LeavingReturnsToTheColourNotedAtTheLastEnterEvenWhenItDidNotChange) {
  // A focus colour equal to the panel's own changes nothing on entering; the
  // leave after a click must still come back to that colour, not to black.
  panel->SetColor(0x445566);
  panel->SetFocusColor(0x445566);
  panel->SetFocusColorEnabled(true);
  panel->SetClickColorEnabled(true);
  panel->SetClickColor(0xAABBCC);
  panel->MouseEnter();
  LeftClick();
  panel->MouseLeave();
  EXPECT_EQ(panel->Color(), 0x445566u);
}

TEST_F(PanelFixture, ATickWithTheFadeSwitchedOffStopsItsTimer) {
  panel->SetClickColorEnabled(true);
  EnterWithFadeTo(0x0000FF);
  // Switching the effect off leaves the timer running; the next tick stops it and must not touch
  // the colour.
  panel->SetFadeColorEffect(false);
  const TColor before = panel->Color();
  panel->EnterFadeTick();
  EXPECT_FALSE(panel->EnterFadeRunning());
  EXPECT_EQ(panel->Color(), before);
  panel->SetFadeColorEffect(true);
  // The same rule for the click fade, which has a timer of its own.
  LeftClick();
  panel->SetFadeColorEffect(false);
  panel->ClickFadeTick();
  EXPECT_FALSE(panel->ClickFadeRunning());
}

TEST_F(PanelFixture, ResetColorsReturnsToTheColourOfTheLastBracket) {
  panel->BeginUpdate();
  panel->SetColor(0x202020);
  // Closing the bracket notes 0x202020 as the colour to return to.
  panel->EndUpdate();
  EnterWithFadeTo(0x0000FF);
  panel->EnterFadeTick();
  // Two ticks are needed to move away from the start, since the first shows it unchanged.
  panel->EnterFadeTick();
  // The bracket is left open on purpose: ResetColors must bring the count back to 0 as well as
  // stop the fade, clear the step and forget that the mouse is inside.
  panel->BeginUpdate();
  panel->ResetColors();
  EXPECT_EQ(panel->Color(), 0x202020u);
  EXPECT_FALSE(panel->EnterFadeRunning());
  EXPECT_FALSE(panel->MouseInside());
  EXPECT_EQ(panel->FadeStep(), 0);
  EXPECT_EQ(panel->UpdateLockCount(), 0);
}

TEST_F(PanelFixture, BordersAreDrawnInwardOnTheChosenSides) {
  panel->SetBounds(0, 0, 20, 12);
  panel->SetColor(0xFFFFFF);
  panel->SetBorderColor(0x0000FF);
  // The border is red, as the low byte holds red, and the fill is white, so each pixel can be told
  // apart.
  const TColor B = 0x0000FF, F = 0xFFFFFF;
  // The panel is 20 by 12, so its last pixel is (19, 11). A width of 2 colours rows 0 and 1 and
  // leaves row 2. With the default margins of 3, the right side lies at 20 - 3 - 1 = 16 and the
  // bottom at 12 - 3 - 1 = 8.
  struct Case {
    const char* What;
    int32_t Width;
    // The table's order is top, left, bottom, right, which differs from a plain clockwise one;
    // mind it when adding rows.
    bool Top, Left, Bottom, Right, WithMargins;
    std::vector<std::pair<Point, TColor>> Pixels;
  } cases[] = {
      {"all sides, 1", 1, true, true, true, true, false,
       {{{0, 0}, B}, {{19, 0}, B}, {{0, 11}, B}, {{19, 11}, B}, {{1, 1}, F}, {{18, 10}, F}, {{10, 6}, F}}},
      {"top and right, 2", 2, true, false, false, true, false,
       {{{5, 0}, B}, {{5, 1}, B}, {{5, 2}, F}, {{19, 6}, B}, {{18, 6}, B}, {{17, 6}, F}, {{0, 6}, F}, {{5, 11}, F},
        {{19, 11}, F}, {{18, 10}, B}}},
      {"left and bottom, 3", 3, false, true, true, false, false,
       {{{0, 0}, B}, {{2, 0}, B}, {{3, 0}, F}, {{2, 11}, B}, {{10, 9}, B}, {{10, 8}, F}, {{19, 11}, B}, {{19, 5}, F}}},
      {"no border", 0, true, true, true, true, false, {{{0, 0}, F}, {{19, 11}, F}}},
      // The default margins of 3: the right side and the bottom both stop one
      // short of the corner where they would meet, so it stays unpainted.
      {"inside the margins", 1, true, true, true, true, true,
       {{{2, 2}, F}, {{3, 3}, B}, {{15, 3}, B}, {{16, 3}, B}, {{16, 7}, B}, {{15, 8}, B}, {{16, 8}, F}, {{3, 8}, B},
        {{4, 4}, F}, {{17, 9}, F}}},
  };
  // One panel serves all cases, so every setting is written again in each round and none is left
  // over from the case before.
  for (const Case& c : cases) {
    panel->SetBorderWidth(c.Width);
    panel->SetBorderTop(c.Top);
    panel->SetBorderLeft(c.Left);
    panel->SetBorderBottom(c.Bottom);
    panel->SetBorderRight(c.Right);
    panel->SetBorderWithMargins(c.WithMargins);
    uitest::PixelCanvas canvas = Painted();
    for (const auto& [at, colour] : c.Pixels) {
      EXPECT_EQ(canvas.Pixel(at), colour) << c.What << " at " << at.X << "," << at.Y;
    }
  }
}

TEST_F(PanelFixture, InsideTheMarginsTheRightAndBottomLinesMeetAtTheMarginCorner) {
  panel->SetBounds(0, 0, 20, 12);
  panel->SetBorderWithMargins(true);
  // Given as left, top, right, bottom. The right line lies at 20 - 4 - 1 = 15 and the bottom line
  // at 12 - 3 - 1 = 8.
  panel->SetMargins({2, 1, 4, 3});
  const uitest::PixelCanvas canvas = Painted();
  // At the default width of 1 a side is one line, drawn in the order top, left, bottom, right.
  ASSERT_EQ(canvas.Lines.size(), 4u);
  EXPECT_EQ(canvas.Lines[0], (uitest::DrawnLine{{2, 1}, {15, 1}, ui::clBlack}));  // top to w - right - 1
  EXPECT_EQ(canvas.Lines[1], (uitest::DrawnLine{{2, 1}, {2, 8}, ui::clBlack}));   // left to h - bottom - 1
  EXPECT_EQ(canvas.Lines[2], (uitest::DrawnLine{{2, 8}, {15, 8}, ui::clBlack}));
  EXPECT_EQ(canvas.Lines[3], (uitest::DrawnLine{{15, 1}, {15, 8}, ui::clBlack}));
}

TEST_F(PanelFixture, HoverSwitchesBorderAndSymbolColoursWhenTheyDiffer) {
  panel->SetDrawSymbol(dsMinimize);
  panel->SetDrawSymbolSize(10);
  panel->SetBorderColor(0x000001);
  panel->SetFocusBorderColor(0x000002);
  panel->SetDrawSymbolColor(0x000003);
  panel->SetFocusSymbolColor(0x000004);
  // The symbol is drawn before the border, so the first line carries the symbol's colour and the
  // last one the border's.
  auto colours = [this] {
    const uitest::PixelCanvas canvas = Painted();
    return std::make_pair(canvas.Lines.front().Color, canvas.Lines.back().Color);
  };
  EXPECT_EQ(colours(), std::make_pair(TColor{0x000003}, TColor{0x000001}));
  panel->MouseEnter();
  EXPECT_EQ(colours(), std::make_pair(TColor{0x000003}, TColor{0x000001}));  // focus colour off
  // The mouse is already inside; the switch takes effect at the next paint, with no new enter
  // needed.
  panel->SetFocusColorEnabled(true);
  EXPECT_EQ(colours(), std::make_pair(TColor{0x000004}, TColor{0x000002}));
  panel->MouseLeave();
  EXPECT_EQ(colours(), std::make_pair(TColor{0x000003}, TColor{0x000001}));
}

TEST(ColorPanel, SymbolGeometry) {
  // SymbolShape is called without a panel, from the symbol, the client area and the size S. Line
  // ends are one past the last painted pixel: for dsClose, 0.6 x 10 = 6 puts the box from 47 to 53
  // around the centre (50, 15), and the line runs on to 54.
  struct Case {
    TDrawSymbol Symbol;
    ui::Rect Client;
    int32_t S;
    Lines Expected;
    std::vector<Point> Polygon;
  } cases[] = {
      {dsNone, {0, 0, 100, 30}, 10, {}, {}},
      {dsClose, {0, 0, 100, 30}, 10, {{{47, 12}, {54, 19}}, {{47, 18}, {54, 11}}}, {}},
      // 0.6 x 5 = 3 is made even: 4.
      {dsClose, {0, 0, 100, 30}, 5, {{{48, 13}, {53, 18}}, {{48, 17}, {53, 12}}}, {}},
      {dsClose, {0, 0, 100, 30}, 1, {{{49, 14}, {52, 17}}, {{49, 16}, {52, 13}}}, {}},
      // 0.75 x 30 = 22.5 rounds to 22.
      {dsMinimize, {0, 0, 100, 30}, 10, {{{48, 20}, {52, 20}}}, {}},
      {dsMaximize, {0, 0, 20, 20}, 14, {{{6, 6}, {14, 6}}, {{6, 6}, {6, 14}}, {{6, 14}, {14, 14}}, {{14, 6}, {14, 15}}}, {}},
      // The inset is held to 1 at least and to 0.8 of the width at most.
      {dsMaximize, {0, 0, 10, 10}, 12, {{{1, 1}, {9, 1}}, {{1, 1}, {1, 9}}, {{1, 9}, {9, 9}}, {{9, 1}, {9, 10}}}, {}},
      {dsMaximize, {0, 0, 10, 20}, 0, {{{8, 8}, {2, 8}}, {{8, 8}, {8, 12}}, {{8, 12}, {2, 12}}, {{2, 8}, {2, 13}}}, {}},
      {dsUnMaximize,
       {0, 0, 20, 20},
       14,
       {{{6, 6}, {14, 6}},
        {{6, 6}, {6, 14}},
        {{6, 14}, {14, 14}},
        {{14, 6}, {14, 15}},
        {{8, 4}, {16, 4}},
        {{8, 4}, {8, 6}},
        {{15, 12}, {16, 12}},
        {{16, 4}, {16, 13}}},
       {}},
      // Right-aligned on a client wider than 64: x0 = 100 - 13 - 5.
      {dsArrowDown, {0, 0, 100, 30}, 4, {{{83, 12}, {86, 19}}, {{86, 19}, {90, 11}}}, {}},
      {dsArrowUp, {0, 0, 100, 30}, 4, {{{82, 19}, {86, 11}}, {{86, 11}, {91, 20}}}, {}},
      {dsArrowDown, {0, 0, 40, 30}, 4, {{{17, 12}, {20, 19}}, {{20, 19}, {24, 11}}}, {}},
      {dsTriangleDown, {0, 0, 40, 30}, 4, {}, {{16, 11}, {24, 11}, {20, 19}}},
      {dsTriangleUp, {0, 0, 40, 30}, 4, {}, {{16, 19}, {24, 19}, {20, 11}}},
      {dsTriangleUp, {0, 0, 100, 30}, 4, {}, {{82, 19}, {90, 19}, {86, 11}}},
      {dsMenuBoxLeft, {0, 0, 100, 30}, 30, {{{15, 9}, {37, 9}}, {{15, 15}, {37, 15}}, {{15, 21}, {37, 21}}}, {}},
      // Too narrow for the size: w / 3 - 16, held to 4 at least.
      {dsMenuBoxLeft, {0, 0, 30, 30}, 100, {{{11, 11}, {24, 11}}, {{11, 15}, {24, 15}}, {{11, 19}, {24, 19}}}, {}},
      {dsMenuBoxLeft, {0, 0, 100, 30}, 5, {{{11, 11}, {24, 11}}, {{11, 15}, {24, 15}}, {{11, 19}, {24, 19}}}, {}},
      {dsMenuBoxRight, {0, 0, 100, 30}, 10, {{{83, 11}, {87, 11}}, {{83, 15}, {87, 15}}, {{83, 19}, {87, 19}}}, {}},
      // The client's origin moves every symbol.
      {dsMenuBoxRight, {5, 2, 105, 32}, 10, {{{88, 13}, {92, 13}}, {{88, 17}, {92, 17}}, {{88, 21}, {92, 21}}}, {}},
  };
  for (const Case& c : cases) {
    const TDrawSymbolShape shape = TColorPanel::SymbolShape(c.Symbol, c.Client, c.S);
    // Lines are compared in order and with their direction. With S 0 the maximize box has an inset
    // of 8 in a width of 10, so its upper line runs backwards from 8 to 2, and this is expected.
    EXPECT_EQ(shape.Lines, c.Expected) << "symbol " << int(c.Symbol) << ", S " << c.S;
    EXPECT_EQ(shape.Polygon, c.Polygon) << "symbol " << int(c.Symbol) << ", S " << c.S;
  }
}

TEST_F(PanelFixture, CloseSymbolIsAnXInASixPixelBoxAroundTheCentre) {
  panel->SetColor(0x000000);
  panel->SetBorderWidth(0);
  panel->SetDrawSymbol(dsClose);
  panel->SetDrawSymbolSize(10);
  panel->SetDrawSymbolColor(0xFFFFFF);
  const uitest::PixelCanvas canvas = Painted();
  // The strokes (47, 12) to (54, 19) and (47, 18) to (54, 11) cross at (50, 15). Neither paints
  // its end point, so the last pixels are (53, 18) and (53, 12).
  for (Point p : {Point{47, 12}, Point{50, 15}, Point{53, 18}, Point{47, 18}, Point{53, 12}, Point{51, 14}}) {
    // The canvas is const, so the pixel is asked of a copy.
    EXPECT_EQ(uitest::PixelCanvas(canvas).Pixel(p), 0xFFFFFFu) << p.X << "," << p.Y;
  }
  for (Point p : {Point{46, 11}, Point{54, 19}, Point{54, 11}, Point{50, 14}, Point{46, 19}}) {
    EXPECT_EQ(uitest::PixelCanvas(canvas).Pixel(p), 0x000000u) << p.X << "," << p.Y;
  }
}

TEST_F(PanelFixture, TrianglesAreFilledInThePanelColour) {
  panel->SetColor(0x303030);
  panel->SetDrawSymbol(dsTriangleDown);
  panel->SetDrawSymbolSize(4);
  const uitest::PixelCanvas canvas = Painted();
  ASSERT_EQ(canvas.Polygons.size(), 1u);
  // The brush takes the panel's own colour, so the triangle looks like an outline; the pen has the
  // default symbol colour.
  EXPECT_EQ(canvas.Polygons[0].Brush, 0x303030u);
  EXPECT_EQ(canvas.Polygons[0].Pen, ui::clWhite);
}

TEST_F(PanelFixture, NoSymbolWithoutASizeOrBesideAPicture) {
  uitest::SampleImages images;
  // Without a border, the recorded lines are the symbol's alone, three for the menu box.
  panel->SetBorderWidth(0);
  panel->SetDrawSymbol(dsMenuBoxRight);
  panel->SetDrawSymbolSize(0);
  EXPECT_TRUE(Painted().Lines.empty());
  panel->SetDrawSymbolSize(10);
  EXPECT_EQ(Painted().Lines.size(), 3u);
  panel->SetGlyphCollection(&images);
  panel->SetGlyphName(u"trash");
  EXPECT_TRUE(Painted().Lines.empty());
  // A name the collection does not know counts as no picture, so the symbol comes back.
  panel->SetGlyphName(u"unknown");
  EXPECT_EQ(Painted().Lines.size(), 3u);
}

TEST_F(PanelFixture, CaptionIsCentredVerticallyWithEllipsisOrWrap) {
  panel->SetCaption(u"Remove");  // 42 x 15 in the test metrics
  uitest::PixelCanvas canvas = Painted();
  ASSERT_EQ(canvas.Texts.size(), 1u);
  // Paddings of 1 are used as 2; the text keeps the client's right edge, and
  // moves down by (30 - 17) div 2 - 1.
  EXPECT_EQ(canvas.Texts[0].Rect, (ui::Rect{2, 7, 100, 22}));
  EXPECT_EQ(panel->Debug_TextRect(), (ui::Rect{2, 7, 100, 22}));
  EXPECT_EQ(canvas.Texts[0].Flags, uint32_t{ui::dtEndEllipsis | ui::dtEditControl | ui::dtNoPrefix | ui::dtCenter});

  panel->SetAlignment(taRightJustify);
  panel->SetTextLeftPadding(6);
  panel->SetTextTopPadding(4);
  canvas = Painted();
  // The same sum with a top padding of 4: (30 - 19) div 2 - 1 = 4, so the top is 4 + 4 = 8. From 2
  // upwards the paddings are used as they are.
  EXPECT_EQ(canvas.Texts[0].Rect, (ui::Rect{6, 8, 100, 23}));
  EXPECT_EQ(canvas.Texts[0].Flags, uint32_t{ui::dtEndEllipsis | ui::dtEditControl | ui::dtNoPrefix | ui::dtRight});

  // Too long for one line: with word wrap it takes two, down to the client's bottom.
  panel->SetAlignment(taLeftJustify);
  panel->SetTextLeftPadding(1);
  panel->SetTextTopPadding(1);
  panel->SetCaption(u"one two three four");
  canvas = Painted();
  EXPECT_EQ(canvas.Texts[0].Rect, (ui::Rect{2, 7, 100, 22}));
  EXPECT_EQ(canvas.Texts[0].Flags & ui::dtWordBreak, 0u);
  panel->SetWordWrap(true);
  canvas = Painted();
  // Two lines of 15 and the padding exceed the 30 available, so there is no shift down: the text
  // starts at the padding of 2 and ends at the client's bottom. Left alignment adds no flag of its
  // own.
  EXPECT_EQ(canvas.Texts[0].Rect, (ui::Rect{2, 2, 100, 30}));
  EXPECT_EQ(canvas.Texts[0].Flags, uint32_t{ui::dtEndEllipsis | ui::dtEditControl | ui::dtNoPrefix | ui::dtWordBreak});
}

TEST_F(PanelFixture, NegativeTextPaddingsAreStoredBackAsZero) {
  panel->SetCaption(u"x");
  panel->SetTextLeftPadding(-4);
  panel->SetTextTopPadding(-1);
  const uitest::PixelCanvas canvas = Painted();
  // The paddings are read after a paint, so this does not settle whether the setter or the paint
  // corrects them. A stored 0 is still drawn as 2.
  EXPECT_EQ(panel->TextLeftPadding(), 0);
  EXPECT_EQ(panel->TextTopPadding(), 0);
  EXPECT_EQ(canvas.Texts[0].Rect.Left, 2);
}

TEST_F(PanelFixture, NoCaptionDrawnWhenEmptyOrSwitchedOff) {
  EXPECT_TRUE(Painted().Texts.empty());
  panel->SetCaption(u"Remove");
  panel->SetTextDrawEnabled(false);
  EXPECT_TRUE(Painted().Texts.empty());
}

TEST_F(PanelFixture, PictureChoiceAndPlace) {
  uitest::SampleImages images;  // 16, 24 and 32 square
  panel->SetGlyphCollection(&images);
  panel->SetGlyphName(u"trash");
  panel->SetCaption(u"Remove");
  // The panel is 30 high. The largest size that fits is 24, placed at (30 - 24) / 2 = 3; a 16 goes
  // to 7. A padding of 4 counts at top and bottom, leaving 30 - 8 = 22. Centred, the left is (100
  // - 24) / 2 = 38 and the left margin plays no part.
  struct Case {
    const char* What;
    int32_t Min, Max, LeftMargin, TopPadding;
    bool Centred, Text;
    int32_t Size;  // 0: none drawn
    Point At;
  } cases[] = {
      {"closest to the height", -1, -1, 0, 0, false, true, 24, {0, 3}},
      {"left margin", -1, -1, 5, 0, false, true, 24, {5, 3}},
      {"at most 20", -1, 20, 0, 0, false, true, 16, {0, 7}},
      {"at least 30: none fits", 30, -1, 0, 0, false, true, 0, {}},
      {"top padding 4 leaves 22", -1, -1, 0, 4, false, true, 16, {0, 7}},
      {"a padding below -1 places it from the top", -1, -1, 0, -5, false, true, 32, {0, 5}},
      {"centred only without text", -1, -1, 3, 0, true, true, 24, {3, 3}},
      {"centred", -1, -1, 3, 0, true, false, 24, {38, 3}},
  };
  for (const Case& c : cases) {
    panel->SetGlyphSizeMin(c.Min);
    panel->SetGlyphSizeMax(c.Max);
    panel->SetGlyphLeftMargin(c.LeftMargin);
    panel->SetGlyphTopPadding(c.TopPadding);
    panel->SetGlyphCentered(c.Centred);
    panel->SetTextDrawEnabled(c.Text);
    // An index that no picture has; if it is still there after the paint, nothing was drawn.
    images.DrawnIndex = 99;
    const uitest::PixelCanvas canvas = Painted();
    EXPECT_EQ(panel->GlyphSize(), c.Size) << c.What;
    if (c.Size == 0) {
      EXPECT_EQ(images.DrawnIndex, 99u) << c.What;
      continue;
    }
    EXPECT_EQ(images.DrawnAt, c.At) << c.What;
    if (c.Text) {
      // The caption starts beside the picture.
      EXPECT_EQ(canvas.Texts[0].Rect.Left, c.LeftMargin + 2 + c.Size) << c.What;
    }
  }
}

TEST_F(PanelFixture, AnUnknownPictureLetsTheCaptionStartAtThePadding) {
  uitest::SampleImages images;
  panel->SetGlyphCollection(&images);
  panel->SetGlyphName(u"trash");
  panel->SetCaption(u"Remove");
  // This first paint leaves a picture size of 24 behind. The next one must set it back to 0, or
  // the caption would start at 26 beside a picture that is not there.
  Painted();
  EXPECT_EQ(panel->GlyphSize(), 24);
  panel->SetGlyphName(u"missing");
  const uitest::PixelCanvas canvas = Painted();
  EXPECT_EQ(panel->GlyphSize(), 0);
  EXPECT_EQ(canvas.Texts[0].Rect.Left, 2);
}

TEST_F(PanelFixture, ResizedPictureFillsABoxAroundItsMaximum) {
  uitest::SampleImages images;
  panel->SetGlyphCollection(&images);
  panel->SetGlyphName(u"trash");
  panel->SetGlyphResizing(true);
  // The horizontal offset is width / 2 - max / 2 - margin: 50 - 10 - 4 = 36, so the box runs from
  // 4 + 36 = 40 to 100 - 36 = 64. The margin thus makes the box wider than its maximum of 20. At
  // width 11 the offset is 5.5 - 10 = -4.5, cut to -4, which gives -4 and 11 + 4 = 15.
  struct Case {
    int32_t Width, Max, LeftMargin, TopPadding;
    ui::Rect Box;
  } cases[] = {
      {100, 20, 4, 1, {40, 5, 64, 25}},
      {101, 20, 4, 1, {40, 5, 65, 25}},  // 36.5 drops its fraction
      {100, -1, 4, 1, {4, 1, 100, 29}},  // no maximum: no offsets
      {10, 20, 0, 0, {-5, 5, 15, 25}},  // a negative offset drops its fraction toward zero
      {11, 20, 0, 0, {-4, 5, 15, 25}},
  };
  for (const Case& c : cases) {
    panel->SetWidth(c.Width);
    panel->SetGlyphSizeMax(c.Max);
    panel->SetGlyphLeftMargin(c.LeftMargin);
    panel->SetGlyphTopPadding(c.TopPadding);
    Painted();
    EXPECT_EQ(images.DrawnBox, c.Box) << c.Width << " " << c.Max;
    // In this mode the reported size is the height of the box, 28 where there is no maximum.
    EXPECT_EQ(panel->GlyphSize(), c.Box.Height());
  }
}

TEST(ColorPanel, RecommendedWidthAndAutoSizeFollowTheCaption) {
  ui::Form form(nullptr);
  auto* panel = new TColorPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(0, 0, 10, 10);
  panel->SetCaption(u"Remove");  // 42 x 15
  // The text width is stretched by 1.3 and rounded: 42 x 1.3 = 54.6. Below, the side paddings 4 +
  // 5 are added after the stretching.
  EXPECT_EQ(panel->GetRecommendedWidth(), 55);  // 54.6
  panel->SetPadding({4, 1, 5, 2});
  EXPECT_EQ(panel->GetRecommendedWidth(), 64);  // 63.6

  // The alignment decides which measure follows the caption: both for alNone, the height for
  // alTop, the width for alLeft and neither for alClient. The remaining ones come from the 200 by
  // 200 host.
  struct Case {
    ui::TAlign Align;
    int32_t Width, Height;
  } cases[] = {
      {ui::alNone, 64, 22},  // 15 x 1.3 + 3 = 22.5: the half goes to the even side
      {ui::alTop, 200, 22},
      {ui::alLeft, 64, 200},
      {ui::alClient, 200, 200},
  };
  for (const Case& c : cases) {
    // A new host for each case, so an aligned panel finds the whole area free and not what an
    // earlier one left.
    ui::Form host(nullptr);
    host.SetBounds(0, 0, 200, 200);
    auto* p = new TColorPanel(&host);
    p->SetBounds(0, 0, 10, 10);
    p->SetCaption(u"Remove");
    p->SetPadding({4, 1, 5, 2});
    p->SetParent(&host);
    p->SetAlign(c.Align);
    p->AutoSizeByCaption();
    EXPECT_EQ(p->Width(), c.Width) << int(c.Align);
    EXPECT_EQ(p->Height(), c.Height) << int(c.Align);
  }
}

TEST(ColorPanel, CopySettingsFromTakesTheLookButNotCaptionPlaceOrSize) {
  ui::Form form(nullptr);
  auto* source = new TColorPanel(&form);
  auto* target = new TColorPanel(&form);
  uitest::SampleImages images;
  source->SetBounds(0, 0, 300, 40);
  target->SetBounds(5, 6, 70, 20);
  ui::Font font = source->GetFont();
  font.Size = 13;
  source->SetFont(font);
  // Two sides are switched off and two stay on, so copying one side's flag to another would show.
  source->SetBorderTop(false);
  source->SetBorderRight(false);
  source->SetBorderWidth(2);
  source->SetBorderWithMargins(true);
  // The copied values differ from the defaults, and the colours from each other, so a forgotten or
  // swapped field makes a check fail.
  source->SetBorderColor(0x111111);
  source->SetFadeColorEffect(true);
  source->SetFadeColorSteps(7);
  source->SetFadeEnterStepDelay(11);
  source->SetFadeClickStepDelay(12);
  source->SetFocusColor(0x222222);
  source->SetFocusColorEnabled(true);
  source->SetFocusBorderColor(0x333333);
  source->SetClickColor(0x444444);
  source->SetClickColorEnabled(true);
  source->SetDrawSymbol(dsArrowUp);
  source->SetDrawSymbolColor(0x555555);
  source->SetDrawSymbolSize(6);
  source->SetGlyphCollection(&images);
  source->SetGlyphName(u"trash");
  source->SetGlyphLeftMargin(3);
  source->SetGlyphTopPadding(4);
  source->SetGlyphResizing(true);
  source->SetTextLeftPadding(7);
  source->SetTextTopPadding(8);
  source->SetTextDrawEnabled(false);
  source->SetWordWrap(true);
  source->SetTag(9);
  source->SetTagStr(u"bar");
  // Not copied:
  source->SetCaption(u"Source");
  // These too differ from the defaults, so copying one of them by mistake would be seen in the
  // target.
  source->SetAlignment(taRightJustify);
  source->SetFocusSymbolColor(0x666666);
  source->SetGlyphCentered(true);
  source->SetGlyphSizeMin(10);
  source->SetGlyphSizeMax(30);
  source->SetColor(0x777777);

  target->SetCaption(u"Target");
  target->SetColor(0x888888);
  target->CopySettingsFrom(*source);

  EXPECT_EQ(target->GetFont().Size, 13);
  EXPECT_FALSE(target->BorderTop());
  EXPECT_FALSE(target->BorderRight());
  EXPECT_TRUE(target->BorderLeft() && target->BorderBottom());
  EXPECT_EQ(target->BorderWidth(), 2);
  EXPECT_TRUE(target->BorderWithMargins());
  EXPECT_EQ(target->BorderColor(), 0x111111u);
  EXPECT_TRUE(target->FadeColorEffect());
  EXPECT_EQ(target->FadeColorSteps(), 7);
  EXPECT_EQ(target->FadeEnterStepDelay(), 11);
  EXPECT_EQ(target->FadeClickStepDelay(), 12);
  EXPECT_EQ(target->FocusColor(), 0x222222u);
  EXPECT_TRUE(target->FocusColorEnabled());
  EXPECT_EQ(target->FocusBorderColor(), 0x333333u);
  EXPECT_EQ(target->ClickColor(), 0x444444u);
  EXPECT_TRUE(target->ClickColorEnabled());
  EXPECT_EQ(target->DrawSymbol(), dsArrowUp);
  EXPECT_EQ(target->DrawSymbolColor(), 0x555555u);
  EXPECT_EQ(target->DrawSymbolSize(), 6);
  // Both panels refer to the same collection afterwards; the images themselves are not duplicated.
  EXPECT_EQ(target->GlyphCollection(), &images);
  EXPECT_EQ(target->GlyphName(), u"trash");
  EXPECT_EQ(target->GlyphLeftMargin(), 3);
  EXPECT_EQ(target->GlyphTopPadding(), 4);
  EXPECT_TRUE(target->GlyphResizing());
  EXPECT_EQ(target->TextLeftPadding(), 7);
  EXPECT_EQ(target->TextTopPadding(), 8);
  EXPECT_FALSE(target->TextDrawEnabled());
  EXPECT_TRUE(target->WordWrap());
  EXPECT_EQ(target->Tag(), 9);
  EXPECT_EQ(target->TagStr(), u"bar");

  EXPECT_EQ(target->Caption(), u"Target");
  EXPECT_EQ(target->Alignment(), taCenter);
  EXPECT_EQ(target->FocusSymbolColor(), ui::clWhite);
  EXPECT_FALSE(target->GlyphCentered());
  EXPECT_EQ(target->GlyphSizeMin(), -1);
  EXPECT_EQ(target->GlyphSizeMax(), -1);
  EXPECT_EQ(target->Color(), 0x888888u);
  // The noted colour has to be the target's own as well, or a later ResetColors would turn it into
  // another one.
  EXPECT_EQ(target->OrigColor(), 0x888888u);
  EXPECT_EQ(target->BoundsRect(), ui::BoundsRect(5, 6, 70, 20));
}

TEST(ColorPanel, PaddingShrinksWhereChildrenAlign) {
  ui::Form form(nullptr);
  auto* panel = new TColorPanel(&form);
  panel->SetBounds(0, 0, 200, 50);
  panel->SetParent(&form);
  auto* child = new uitest::Button(panel, 30, 10);
  child->SetAlign(ui::alClient);
  // The padding is set after the child is aligned, so the change itself must lay out the child
  // again. Its right edge becomes 200 - 7 = 193 and its bottom 50 - 8 = 42.
  panel->SetPadding({5, 6, 7, 8});
  EXPECT_EQ(child->BoundsRect(), (ui::Rect{5, 6, 193, 42}));
}

}  // namespace
