// The main window's list face as the screen shows it, in the light and the
// dark scheme, at the system's density (96, 144 and 192 pixels per inch,
// each through run-at-density.sh): the title bar and its menu symbol, the rows'
// cards with their names inside them and clean gaps between them, a selected
// row in its own colour, and the default button's face and caption. Pixels
// are checked where the controls and rows say they are, so a change of font
// moves the checks with it.
#include <gtest/gtest.h>

#include "MainWindowOnDisplay.h"
#include "AppsTheme.h"
#include "ScreenPixels.h"
#include "ShownMainWindow.h"
#include "Win32WindowLayerFixture.h"
#include "support/EngineStart.h"

namespace {

using uitest::ScreenRectOf;
using uitest::ShownMainWindow;
using uitest::Win32WindowLayer;

// The whole screen, taken once. One thread.
class ScreenShot {
 public:
  ScreenShot() {
    HDC screen = GetDC(nullptr);
    FWidth = GetSystemMetrics(SM_CXSCREEN);
    FHeight = GetSystemMetrics(SM_CYSCREEN);
    FDC = CreateCompatibleDC(screen);
    FBitmap = CreateCompatibleBitmap(screen, FWidth, FHeight);
    FOld = SelectObject(FDC, FBitmap);
    BitBlt(FDC, 0, 0, FWidth, FHeight, screen, 0, 0, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  ~ScreenShot() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  ScreenShot(const ScreenShot&) = delete;
  ScreenShot& operator=(const ScreenShot&) = delete;

  // Pixels of `r` (screen terms) within `tolerance` of `color`, and all of them.
  int Near(const RECT& r, TColor color, int tolerance) const {
    int n = 0;
    for (int y = std::max(0L, r.top); y < std::min<long>(FHeight, r.bottom); ++y) {
      for (int x = std::max(0L, r.left); x < std::min<long>(FWidth, r.right); ++x) {
        n += uitest::ScreenColorNear(GetPixel(FDC, x, y), color, tolerance) ? 1 : 0;
      }
    }
    return n;
  }
  static int Area(const RECT& r) { return std::max(0L, r.right - r.left) * std::max(0L, r.bottom - r.top); }

 private:
  int FWidth, FHeight;
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOld;
};

using MainWindowScreenshot = uitest::MainWindowOnDisplay;

TEST_F(MainWindowScreenshot, KeyElementsShowWhereTheyBelongInBothSchemesAtTheSystemDensity) {
  // Among the suite's other windows the screen does not show this one reliably:
  // it runs in the density runs' prefixes, where it is alone.
  if (std::getenv("SWEEPNOVA_DENSITY") == nullptr) GTEST_SKIP() << "runs through run-at-density.sh";
  // The pointer rests off the window: over a row it raises the row's hint,
  // whose window would cover the pixels checked below.
  SetCursorPos(0, 0);
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    uitest::AppsTheme theme(dark);
    uitest::ListNumberedPrograms(60, 2);
    ShownMainWindow shown;
    TMainForm& form = *shown.form;
    ASSERT_EQ(form.FUI_DarkMode, dark);
    shown.ShowList();
    shown.BringToTop();
    PumpUntil([] { return false; }, 800);
    const TUIPalette& p = UI_Palette(dark);
    const TAppListColors& colors = UI_AppListColors(dark);
    const double scale = std::max(1.0, static_cast<double>(form.UI_GetDPIScale()));

    ScreenShot shot;
    // The title bar: its colour over its width, as high as the density asks.
    const RECT bar = ScreenRectOf(*form.pnlWindowTitle);
    EXPECT_GE(bar.bottom - bar.top, static_cast<int>(32 * scale));
    const RECT barMiddle{bar.left + (bar.right - bar.left) / 3, bar.top, bar.left + 2 * (bar.right - bar.left) / 3,
                         bar.bottom};
    // In the dark the bar takes the window's background.
    const TColor barColor = dark ? p.Background : p.TitleBar;
    EXPECT_GT(shot.Near(barMiddle, barColor, 8), ScreenShot::Area(barMiddle) * 8 / 10) << "title bar";
    EXPECT_GT(shot.Near(ScreenRectOf(*form.btnMainMenu), form.btnMainMenu->SymbolColor(), 24), 10) << "menu symbol";

    // The first rows: cards with their name inside, and the list's own colour between them.
    const TAppListModel& model = form.AppsList->Model();
    ASSERT_GE(model.CountVisible(), 3);
    const RECT list = ScreenRectOf(*form.AppsList);
    std::vector<const TAppListRow*> rows = uitest::ShownRows(model);
    for (size_t i = 0; i + 1 < 3; ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      const TAppListRow& row = *rows[i];
      const TAppListRow& next = *rows[i + 1];
      const long top = list.top + row.Top - model.ScrollPos(), bottom = top + row.Height;
      // Left of the sizes and right of the icon: where the name and description are.
      const long textLeft = list.left + 2 * model.PaddingIcon + model.IconSize;
      const RECT text{textLeft, top + 2, list.left + (list.right - list.left) / 2, bottom - 2};
      const int card = shot.Near(text, colors.RowBackground, 4);
      EXPECT_GT(card, ScreenShot::Area(text) / 2) << "card";
      EXPECT_GT(ScreenShot::Area(text) - card, 50) << "the name and description are drawn";
      // The text stays off the card's lower edge: nothing of it is cut there.
      const RECT edge{textLeft, bottom - 3, text.right, bottom - 1};
      EXPECT_EQ(shot.Near(edge, colors.RowBackground, 4), ScreenShot::Area(edge)) << "lower edge";
      const long gapTop = bottom, gapBottom = list.top + next.Top - model.ScrollPos();
      if (gapBottom > gapTop) {
        const RECT gap{textLeft, gapTop, text.right, gapBottom};
        EXPECT_EQ(shot.Near(gap, colors.MainBackground, 4), ScreenShot::Area(gap)) << "gap";
      }
    }

    // The default button: its face with the caption in the palette's text colour.
    const RECT uninstall = ScreenRectOf(*form.btnUninstall);
    EXPECT_GT(shot.Near(uninstall, p.Button, 8), ScreenShot::Area(uninstall) / 3) << "button face";
    EXPECT_GT(shot.Near(uninstall, p.Text, 60), 20) << "button caption";
    EXPECT_LE(uninstall.right, ScreenRectOf(form).right) << "inside the window";

    // Selected, the rows take their own colour.
    form.AppsList->Model().SelectAll();
    form.AppsList->Invalidate();
    PumpUntil([] { return false; }, 300);
    ScreenShot selected;
    const TAppListRow& first = *rows[0];
    const long top = list.top + first.Top - model.ScrollPos();
    const RECT card{list.left + 2 * model.PaddingIcon + model.IconSize, top + 2, list.left + (list.right - list.left) / 2,
                    top + first.Height - 2};
    EXPECT_GT(selected.Near(card, colors.RowSelected, 4), ScreenShot::Area(card) / 2) << "selected row";
    shown.form.reset();
    GLOB_AppList->clear();
  }
}

}  // namespace
