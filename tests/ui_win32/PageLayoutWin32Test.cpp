// The data review and the main window's button row at the system's density
// (96 and, by run-at-density.sh, 144 and 192 pixels per inch), in the
// display's real fonts: the review's search bar, check boxes and buttons
// keep their texts whole, and the main window keeps its Close button at
// the narrowest widths it allows.
#include <gtest/gtest.h>

#include "MainWindowOnDisplay.h"
#include "ScreenPixels.h"
#include "ShownMainWindow.h"
#include "support/LayoutFaults.h"
#include "ui/window/text/TextMetrics.h"

namespace {

using uitest::ScreenRectOf;
using uitest::ShownMainWindow;

using PageLayout = uitest::MainWindowOnDisplay;

std::string NameOf(const ui::Control& c) { return typeid(c).name() + std::string(" \"") + TextToUtf8(c.Caption()) + "\""; }

TEST_F(PageLayout, TheReviewKeepsItsTextsWholeAtTheSystemDensity) {
  shown = std::make_unique<ShownMainWindow>();
  TMainForm& window = *shown->form;
  shown->ShowList();
  const std::shared_ptr<TApp> app = TApp::Create(u"Zentrivo Studio");
  TShowDataForm& review = shown->showData;
  review.InitAsUninstall();
  review.AddAppData(*app, lomNormal);
  review.PrepareShow();
  window.FAppState = asPreUninstall;
  window.UI_UpdateAppState();
  ASSERT_TRUE(PumpUntil([&] { return review.Showing(); }));
  PumpUntil([] { return false; }, 100);

  const std::map<const ui::Control*, std::string> names{
      {&review, "review"}, {review.hlistTopFilters, "hlistTopFilters"}, {review.pnlResultsSearch, "pnlResultsSearch"},
      {review.edtFilterInclude, "edtFilterInclude"}, {review.lblFilterSearch, "lblFilterSearch"},
      {review.memData, "memData"}, {review.chkAutoKill, "chkAutoKill"}, {review.chkAutoReboot, "chkAutoReboot"}};
  for (const std::string& fault : uitest::LayoutFaults(review, [&](const ui::Control& c) {
         const auto found = names.find(&c);
         return found != names.end() ? found->second : NameOf(c);
       })) {
    ADD_FAILURE() << fault;
  }
  // The search bar ends above the list.
  EXPECT_LE(ScreenRectOf(*review.hlistTopFilters).bottom, ScreenRectOf(*review.memData).top);
  // The check boxes' boxes keep to their captions' size.
  const int32_t line = ui::CurrentTextMetrics().TextExtent(review.chkAutoKill->GetFont(), u"Ag").Height;
  for (TKRVCheckBox* box : {review.chkAutoKill, review.chkAutoReboot}) {
    EXPECT_GE(box->BoxRect().Height() * 3, line * 2) << "box " << box->BoxRect().Height() << " beside a line of " << line;
    EXPECT_LE(box->BoxRect().Bottom, box->Height());
  }
}

TEST_F(PageLayout, TheMainWindowKeepsItsCloseButtonAtItsNarrowestWidthsAtTheSystemDensity) {
  shown = std::make_unique<ShownMainWindow>();
  TMainForm& window = *shown->form;
  shown->ShowList();
  // The narrowest the window allows here, and 700 pixels, the least many screens allow.
  ui::SizeConstraints narrow = window.Constraints();
  const int32_t least = narrow.MinWidth;
  narrow.MinWidth = std::min(least, 700);
  window.SetConstraints(narrow);
  for (int32_t width : {700, least}) {
    SCOPED_TRACE(width);
    window.SetBounds(0, 0, width, 700);
    PumpUntil([] { return false; }, 60);
    ASSERT_EQ(window.Width(), width);
    EXPECT_TRUE(window.btnClose->Visible());
    EXPECT_TRUE(window.btnUninstall->Visible());
    const RECT close = ScreenRectOf(*window.btnClose), uninstall = ScreenRectOf(*window.btnUninstall);
    EXPECT_LE(close.right, ScreenRectOf(window).right);
    EXPECT_GE(uninstall.left, ScreenRectOf(window).left);
    EXPECT_LE(uninstall.right, close.left) << "side by side";
  }
}

}  // namespace
