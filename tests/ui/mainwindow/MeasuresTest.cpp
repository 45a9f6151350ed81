/*
 * Feeds screen sizes, scale factors and window states to the main window's layout functions and
 * compares the numbers, flags and pictures they return with fixed values. No window is created:
 * the functions get their input as arguments, and the tests share no state, so they can run in any
 * order. The measure tests start from a sample screen or a bare width, the responsive tests change
 * one input struct step by step, and the top bar tests check limits as well as exact heights.
 */
#include <gtest/gtest.h>

#include "ui/formkit/ScreenSamples.h"
#include "ui/mainwindow/MainImages.h"
#include "ui/mainwindow/ResponsiveRules.h"
#include "ui/formkit/ScreenMeasures.h"

namespace {

using formstest::ScreenOf;

TEST(ScreenMeasures, UsableSizeIsTheSmallestOfDesktopWorkAreaAndMonitor) {
  TScreenInfo s = ScreenOf(3840, 1080);
  // The work area is 40 pixels lower than the desktop but just as wide, so only the height
  // changes, to 1040.
  s.WorkArea = ui::Rect{0, 0, 3840, 1040};
  EXPECT_EQ(UI_GetUsableWidth(s), 3840);
  EXPECT_EQ(UI_GetUsableHeight(s), 1040);
  // Now the monitor is the narrowest of the three and sets the width, although the desktop is
  // twice as wide.
  s.MainFormMonitor = {1920, 1080};
  EXPECT_EQ(UI_GetUsableWidth(s), 1920);
}

TEST(ScreenMeasures, SizesStepWithTheScreenAndItsDensity) {
  struct Case {
    int32_t W, H;
    float F;
    int32_t Frame, Progress, Button, ButtonFont;
  };
  // Heights are in pixels and grow with the density, while the font size does not: 1920 x 1080
  // goes from a 38-pixel button with font size 12 at factor 1 to 41 pixels with font size 10 at
  // 1.25.
  const Case cases[] = {
      {800, 600, 1, 2, 2, 30, 9},      {1000, 768, 1, 2, 2, 32, 10},   {1366, 768, 1, 2, 2, 35, 10},
      {1920, 1080, 1, 3, 3, 38, 12},   {1920, 1080, 1.25f, 3, 3, 41, 10}, {2560, 1440, 2, 3, 4, 52, 10},
      {3840, 2160, 2.5f, 5, 4, 55, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << "@" << c.F);
    const TScreenInfo s = ScreenOf(c.W, c.H, c.F);
    EXPECT_EQ(UI_GetFrameMargin(s), c.Frame);
    EXPECT_EQ(UI_GetProgressBarHeight(s), c.Progress);
    EXPECT_EQ(UI_GetButtonHeight(s), c.Button);
    EXPECT_EQ(UI_ButtonFontSize(s), c.ButtonFont);
  }
}

TEST(ScreenMeasures, CommandButtonsGrowWithTheScreen) {
  struct Case {
    int32_t W;
    float F;
    bool Default;
    TButtonMetrics M;
  };
  // The density changes only the height: 1920 gives 38 at factor 1 and 46 at 2, with the same
  // margin and widths. A default button keeps margin and height, but its widths are 1.3 times the
  // plain ones, rounded: 195 becomes 253.5 and so 254, 535 becomes 695.5 and so 696.
  const Case cases[] = {
      {800, 1, false, {10, 160, 500, 30}},  {1920, 1, false, {35, 195, 535, 38}}, {1920, 2, false, {35, 195, 535, 46}},
      {3840, 1, false, {95, 265, 605, 47}}, {1920, 1, true, {35, 254, 696, 38}},   {800, 1, true, {10, 208, 650, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << "@" << c.F << (c.Default ? " default" : ""));
    const TButtonMetrics m = UI_ButtonMetrics(c.W, c.F, c.Default);
    EXPECT_EQ(m.SideMargin, c.M.SideMargin);
    EXPECT_EQ(m.MinWidth, c.M.MinWidth);
    EXPECT_EQ(m.MaxWidth, c.M.MaxWidth);
    EXPECT_EQ(m.Height, c.M.Height);
  }
}

TEST(ResponsiveRules, NarrowWindowsShowFewerAndShorterButtons) {
  // The same input is carried through the whole test, so a field keeps its value until a later
  // step changes it.
  TResponsiveInput in;
  in.State = asMain;
  in.SelectedCount = 1;
  in.Room = 1250;
  TResponsiveVisibility v = UI_ResponsiveVisibility(in);
  EXPECT_FALSE(v.LongCaptions);
  EXPECT_FALSE(v.ShowData);  // even with a selection
  EXPECT_FALSE(v.FixInfo);   // a selection hides it
  EXPECT_TRUE(v.Close);
  EXPECT_TRUE(v.Logo);
  EXPECT_FALSE(v.Footer);

  in.Room = 1600;
  v = UI_ResponsiveVisibility(in);
  EXPECT_TRUE(v.LongCaptions);
  EXPECT_TRUE(v.ShowData);
  in.SelectedCount = 0;
  v = UI_ResponsiveVisibility(in);
  EXPECT_FALSE(v.ShowData);
  EXPECT_TRUE(v.FixInfo);
  EXPECT_TRUE(v.InstallNew);

  // The narrowest windows keep Close: it is the page's way out.
  for (int32_t room : {700, 650, 480}) {
    in.Room = room;
    v = UI_ResponsiveVisibility(in);
    EXPECT_FALSE(v.Logo);
    EXPECT_TRUE(v.Close) << room;
    EXPECT_FALSE(v.InstallNew);
  }

  // The data review dialog with many programs takes the logo's room.
  in.Room = 1600;
  in.State = asInfo;
  in.DataReviewPrograms = 10;
  v = UI_ResponsiveVisibility(in);
  EXPECT_FALSE(v.Logo);
  EXPECT_TRUE(v.Footer);

  // At twice the density 1600 pixels are the room of 800 at 96 pixels per inch.
  in.State = asMain;
  in.DpiScale = 2;
  v = UI_ResponsiveVisibility(in);
  EXPECT_FALSE(v.LongCaptions);
  EXPECT_FALSE(v.InstallNew);
  EXPECT_TRUE(v.Close);
  // DataReviewPrograms is still 10, but it costs the logo its room only in asInfo. The scaled room
  // of 800 is also enough for the logo, which is gone at 700.
  EXPECT_TRUE(v.Logo);
}

TEST(ResponsiveRules, WaitPanelIsCentredAndBounded) {
  // The panel is centred with whole-number halves: (1000 - 660) / 2 = 170 across and (800 - 300) /
  // 2 = 250 down. At 2000 the width stops at 999, and 1001 / 2 gives 500. The last argument
  // selects the wider panel, 880 of 1000 and at most 1666 here.
  EXPECT_EQ(UI_WaitPanelBounds({1000, 800}, 300, false), ui::BoundsRect(170, 250, 660, 300));
  EXPECT_EQ(UI_WaitPanelBounds({2000, 800}, 300, false), ui::BoundsRect(500, 250, 999, 300));
  EXPECT_EQ(UI_WaitPanelBounds({1000, 800}, 300, true), ui::BoundsRect(60, 250, 880, 300));
  EXPECT_EQ(UI_WaitPanelBounds({3000, 800}, 300, true), ui::BoundsRect(667, 250, 1666, 300));
}

TEST(MainImages, PicturesFollowTheScreenAndTheScheme) {
  // 1920 × 1080 and 1366 × 768 work areas.
  EXPECT_EQ(UI_LogoPicture(1080), PictureLogo400);
  EXPECT_EQ(UI_WaitPicture(1080, false), PictureSpinnerNM128);
  EXPECT_EQ(UI_WaitPicture(1080, true), PictureSpinnerDM128);
  EXPECT_EQ(UI_WaitPicture(768, false), PictureSpinnerNM96);
  EXPECT_EQ(UI_WaitPicture(768, true), PictureSpinnerDM96);
  EXPECT_EQ(UI_LogoPicture(2160), PictureLogo600);
  EXPECT_EQ(UI_SmallLogoPicture(32), PictureLogoSmall);
  EXPECT_EQ(UI_SmallLogoPicture(64), PictureLogoSmall48);
}

}  // namespace

namespace {

TEST(TopBarRules, TheBarKeepsItsRoomAtTheUsualDensityAndGrowsWithTheFont) {
  struct Case {
    int32_t Line;
    TTopBarHeights Expected;
  };
  // 15 pixels: a 9-point line at 96 pixels per inch; 24 and 30 at twice that and a tall script.
  const Case cases[] = {{15, {24, 30, 55}}, {24, {33, 39, 64}}, {30, {39, 45, 70}}};
  // The three heights are the line height plus 9, 15 and 40: a line of 24 gives 33, 39 and 64. The
  // panel therefore stays 6 pixels higher than the edit box in it.
  for (const Case& c : cases) {
    const TTopBarHeights h = UI_TopBarHeights(c.Line);
    EXPECT_EQ(h.Edit, c.Expected.Edit) << c.Line;
    EXPECT_EQ(h.Panel, c.Expected.Panel) << c.Line;
    EXPECT_EQ(h.Bar, c.Expected.Bar) << c.Line;
    EXPECT_GE(h.Panel, h.Edit);
  }
}

TEST(TopBarRules, LongCaptionsNeedMoreRoomAtAHigherDensity) {
  // The limit is 900 pixels times the density: 1800 at 2 and 1350 at 1.5 just reach it, while 1280
  // at 2 is worth only 640.
  EXPECT_FALSE(UI_TopBarWide(899, 1));
  EXPECT_TRUE(UI_TopBarWide(900, 1));
  EXPECT_FALSE(UI_TopBarWide(1280, 2));
  EXPECT_TRUE(UI_TopBarWide(1800, 2));
  EXPECT_TRUE(UI_TopBarWide(1350, 1.5F));
}

TEST(TopBarRules, BothSearchPanelsStayInsideTheBar) {
  // Two panels and the bar's two gaps of 5 fit the room right of the buttons.
  for (const auto& [bar, right] : {std::pair{696, 330}, std::pair{1240, 700}, std::pair{700, 690}}) {
    const int32_t w = UI_TopBarSearchPanelWidth(bar, right);
    // The third pair leaves 10 pixels, which the two gaps use up, so the two checks together allow
    // no width but 0. The first pair leaves 366 and allows up to 178 for each panel.
    EXPECT_GE(w, 0);
    EXPECT_LE(right + 2 * (w + 5), bar) << bar << " " << right;
  }
}

}  // namespace
