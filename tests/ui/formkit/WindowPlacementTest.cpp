#include "ui/formkit/WindowPlacement.h"

#include <gtest/gtest.h>

#include "ui/formkit/ScreenSamples.h"
#include "support/UiTestControls.h"

namespace {

using formstest::ScreenOf;

TEST(WindowPlacement, OpensCentredAtTheDefaultSizeOfItsScreen) {
  struct Case {
    int32_t W, H;
    ui::Rect Bounds;
    int32_t MinWidth, MinHeight;
  };
  const Case cases[] = {
      // A low screen: 90 % of it, the minimum 60 %.
      {1366, 768, ui::BoundsRect(69, 39, 1229, 691), 820, 461},
      // A large one: 60 % of the width, 80 % of that as height, the largest minimum.
      {2560, 1400, ui::BoundsRect(512, 86, 1536, 1229), 1200, 999},
      {1920, 1080, ui::BoundsRect(384, 79, 1152, 922), 999, 999},
      {1800, 900, ui::BoundsRect(360, 18, 1080, 864), 800, 800},
      // Height bounds the default height: 90 % of a screen lower than 80 % of the width.
      {1800, 850, ui::BoundsRect(360, 43, 1080, 765), 800, 800},
      {640, 480, ui::BoundsRect(32, 24, 576, 432), 500, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
    const TWindowPlacement p = UI_Init_WindowPlacement(ScreenOf(c.W, c.H), TSavedPlacement{});
    EXPECT_EQ(p.Bounds, c.Bounds);
    EXPECT_EQ(p.MinSize.MinWidth, c.MinWidth);
    EXPECT_EQ(p.MinSize.MinHeight, c.MinHeight);
    EXPECT_FALSE(p.LoadData);
    EXPECT_FALSE(p.Maximized);
  }
}

TEST(WindowPlacement, AtAHigherDensityTheWindowKeepsItsSizeOnTheScreen) {
  struct Case {
    int32_t W, H;
    float Scale;
    ui::Size Size, Minimum;
  };
  const Case cases[] = {
      // Twice 1280 x 800 at 100 %: twice that screen's sizes.
      {2560, 1600, 2, {1600, 1280}, {1400, 1400}},
      // 1280 x 800 at 200 % is a small screen of 640 x 400: 90 % of it.
      {1280, 800, 2, {1152, 720}, {1000, 800}},
      // 1920 x 1080 at 150 % is 1280 x 720.
      {1920, 1080, 1.5, {1728, 972}, {1152, 648}},
      // 100 % as before.
      {1280, 800, 1, {800, 640}, {700, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " at " << c.Scale);
    const TWindowPlacement p = UI_Init_WindowPlacement(ScreenOf(c.W, c.H, c.Scale), TSavedPlacement{});
    EXPECT_EQ(p.Bounds.Width(), c.Size.Width);
    EXPECT_EQ(p.Bounds.Height(), c.Size.Height);
    EXPECT_EQ(p.MinSize.MinWidth, c.Minimum.Width);
    EXPECT_EQ(p.MinSize.MinHeight, c.Minimum.Height);
  }
}

TEST(WindowPlacement, SavedSizeAndPlaceCountOnlyWithTheirKeys) {
  const TScreenInfo screen = ScreenOf(1920, 1080);
  TSavedPlacement saved;
  saved.WindowWidth = 1400;
  saved.WindowHeight = 1000;
  saved.WindowLeft = 10;
  saved.WindowTop = 20;
  saved.WindowMaximized = 1;

  // Neither key: centred at the default size, not maximised.
  EXPECT_EQ(UI_Init_WindowPlacement(screen, saved).Bounds, ui::BoundsRect(384, 79, 1152, 922));

  // "SaveSettings" alone: the saved place and maximised state, the default size.
  saved.SaveSettings = 1;
  TWindowPlacement p = UI_Init_WindowPlacement(screen, saved);
  EXPECT_EQ(p.Bounds, ui::BoundsRect(10, 20, 1152, 922));
  EXPECT_TRUE(p.Maximized);
  EXPECT_TRUE(p.LoadData);

  // With "SaveWinPos" the size too; a width below the minimum falls back to the default.
  saved.SaveWinPos = 1;
  EXPECT_EQ(UI_Init_WindowPlacement(screen, saved).Bounds, ui::BoundsRect(10, 20, 1400, 1000));
  saved.WindowWidth = 900;
  EXPECT_EQ(UI_Init_WindowPlacement(screen, saved).Bounds, ui::BoundsRect(10, 20, 1152, 1000));
  // Larger than the screen: 90 % of it.
  saved.WindowWidth = 2500;
  saved.WindowHeight = 1200;
  EXPECT_EQ(UI_Init_WindowPlacement(screen, saved).Bounds, ui::BoundsRect(10, 20, 1728, 972));
}

TEST(WindowPlacement, FixAndKeepInsideBringAStrayWindowBack) {
  const TScreenInfo screen = ScreenOf(1920, 1080);
  // Starting left of the work area or ending beyond the screen: 90 %, centred.
  const ui::Rect fixed = ui::BoundsRect(96, 54, 1728, 972);
  EXPECT_EQ(UI_FixWindowPlacement(screen, ui::BoundsRect(-50, 10, 800, 600)), fixed);
  EXPECT_EQ(UI_FixWindowPlacement(screen, ui::BoundsRect(1500, 10, 800, 600)), fixed);
  EXPECT_EQ(UI_FixWindowPlacement(screen, ui::BoundsRect(100, 10, 800, 600)), ui::BoundsRect(100, 10, 800, 600));

  // Dragged partly off the left edge: moved back, and shrunk to what fits.
  TKeptWindow dragged{ui::BoundsRect(-300, -20, 1000, 800), ui::SizeConstraints{999, 999}, false};
  TKeptWindow kept = UI_KeepInsideMonitor(screen, dragged);
  EXPECT_EQ(kept.Bounds, ui::BoundsRect(0, 0, 1000, 800));
  EXPECT_EQ(kept.MinSize.MinWidth, 999);
  EXPECT_EQ(kept.MinSize.MinHeight, 864);  // 80 % of the screen height
  kept = UI_KeepInsideMonitor(screen, {ui::BoundsRect(1500, 600, 1000, 800), {}, false});
  EXPECT_EQ(kept.Bounds, ui::BoundsRect(1500, 600, 420, 480));

  // The restore symbol stays only while the window fills the work area.
  EXPECT_TRUE(UI_KeepInsideMonitor(screen, {ui::BoundsRect(0, 0, 1920, 1080), {}, true}).RestoreSymbol);
  EXPECT_FALSE(UI_KeepInsideMonitor(screen, {ui::BoundsRect(0, 0, 1600, 1080), {}, true}).RestoreSymbol);
}

TEST(WindowPlacement, BorderlessFrameSizesFromSixPixelBands) {
  const ui::Rect w = ui::BoundsRect(100, 100, 800, 600);
  struct Case {
    ui::Point At;
    THitArea Area;
  };
  const Case cases[] = {
      {{100, 100}, haTopLeft},  {{106, 106}, haTopLeft},    {{899, 100}, haTopRight}, {{100, 699}, haBottomLeft},
      {{899, 699}, haBottomRight}, {{500, 100}, haTop},     {{100, 400}, haLeft},     {{500, 699}, haBottom},
      {{899, 400}, haRight},    {{107, 400}, haNone},       {{500, 400}, haNone},     {{99, 400}, haNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.At.X << "," << c.At.Y);
    EXPECT_EQ(BorderlessHitArea(c.At, w), c.Area);
  }
}

}  // namespace
