// The new-software monitor's page on the display: it shows the main window's
// waiting picture, animated while the page watches and still once it is left.
#include <gtest/gtest.h>

#include <memory>

#include "MainWindowOnDisplay.h"
#include "ShownMainWindow.h"
#include "Win32WindowLayerFixture.h"
#include "support/EngineStart.h"

namespace {

using uitest::ScreenRectOf;
using uitest::ShownMainWindow;
using uitest::Win32WindowLayer;

using NewAppPageOnDisplay = uitest::MainWindowOnDisplay;

// Drives both windows by calling their click handlers directly, with no real input, and pumps
// messages between steps until the expected state is reached. The main window's own waiting image
// serves as the measure for the page's spinner, so it must hold a picture before the page opens.
TEST_F(NewAppPageOnDisplay, TheSpinnerShowsTheWaitingPictureAnimatedWhileThePageWatches) {
  shown = std::make_unique<ShownMainWindow>();
  TMainForm& window = *shown->form;
  window.FAppState = asMain;
  window.UI_UpdateAppState();
  ASSERT_NE(window.FWaitingImg, nullptr);
  ASSERT_NE(window.FWaitingImg->Picture(), nullptr);

  window.btnInstallnewClick();
  TNewAppForm& page = shown->newApps;
  // A page that never shows ends the test here, before its spinner is read.
  ASSERT_TRUE(PumpUntil([&] { return page.Showing(); }));
  ASSERT_NE(page.imgSpinner->Picture(), nullptr);
  EXPECT_TRUE(page.imgSpinner->Animate());
  EXPECT_EQ(page.imgSpinner->Width(), window.FWaitingImg->Width());
  EXPECT_EQ(page.imgSpinner->Height(), window.FWaitingImg->Height());
  const RECT spinner = ScreenRectOf(*page.imgSpinner);
  const RECT shownPage = ScreenRectOf(page);
  // Only the sides are compared: a spinner spanning 100 to 132 passes on a page spanning 0 to 900.
  EXPECT_GE(spinner.left, shownPage.left);
  EXPECT_LE(spinner.right, shownPage.right);

  page.btnCloseClick();
  EXPECT_TRUE(PumpUntil([&] { return window.FAppState == asMain; }));
  EXPECT_FALSE(page.imgSpinner->Animate());
}

}  // namespace
