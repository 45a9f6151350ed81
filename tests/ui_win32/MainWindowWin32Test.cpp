// The main window on a (virtual) display with the program's own pictures:
// its list face shows the large logo, the menu button and the bottom row's
// buttons in the light scheme and, when Windows asks apps to be dark, in the
// dark one; a list of a thousand programs scrolls, selects, sorts and filters
// through the window; the logo and the footer show the hand pointer.
#include <gtest/gtest.h>

#include "AppsTheme.h"
#include "ScreenPixels.h"
#include "ShownMainWindow.h"
#include "Win32WindowLayerFixture.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "support/EngineStart.h"

namespace {

using uitest::AppsTheme;
using uitest::CentreOf;
using uitest::CountOnScreen;
using uitest::ScreenRectOf;
using uitest::ShownMainWindow;
using uitest::Win32WindowLayer;

TEST_F(Win32WindowLayer, MainWindowsListFaceShowsLogoMenuAndButtonsInBothSchemes) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    AppsTheme theme(dark);
    ShownMainWindow window;
    std::unique_ptr<TMainForm>& form = window.form;
    ASSERT_EQ(form->FUI_DarkMode, dark);
    // On the list's face, as after a scan; the pixels read are the screen's.
    form->FAppState = asMain;
    form->UI_UpdateAppState();
    window.BringToTop();
    PumpUntil([] { return false; }, 800);  // lets it paint

    const TUIPalette& p = UI_Palette(dark);
    // The large logo: the badge's blue and the name's, at the header's left.
    // A busy machine may paint the scaled picture after the rest.
    const auto logoPixels = [&] { return CountOnScreen(ScreenRectOf(*form->imgLogo), ui::Rgb(0x3D, 0x8B, 0xF7), 40); };
    PumpUntil([&] { return logoPixels() > 300; }, 5000);
    EXPECT_GT(logoPixels(), 300) << "logo";
    EXPECT_GT(form->imgLogo->Width(), 300);
    // The menu button's three bars in the title bar.
    EXPECT_GT(CountOnScreen(ScreenRectOf(*form->btnMainMenu), form->btnMainMenu->SymbolColor(), 24), 10) << "menu";
    // The bottom row: the default "Uninstall ..." button with its border, and "Close".
    EXPECT_TRUE(form->btnUninstall->Showing());
    EXPECT_TRUE(form->btnClose->Showing());
    const RECT uninstall = ScreenRectOf(*form->btnUninstall);
    EXPECT_GT(CountOnScreen(uninstall, p.ButtonBorder, 8), 100) << "default button border";
    EXPECT_GT(CountOnScreen(uninstall, p.Button, 8), 500) << "button face";
    EXPECT_GT(CountOnScreen(ScreenRectOf(*form->btnClose), p.Button, 8), 500) << "close button";
    // The list's place, empty in its own colour.
    EXPECT_GT(CountOnScreen(ScreenRectOf(*form->AppsList), UI_AppListColors(dark).MainBackground, 4), 1000) << "list";
    form.reset();
  }
}

TEST_F(Win32WindowLayer, AThousandProgramsScrollSelectSortAndFilterThroughTheWindow) {
  StartEngineAsTheProgramDoes();
  uitest::ListNumberedPrograms(1000, 4);
  ShownMainWindow shown;
  std::unique_ptr<TMainForm>& window = shown.form;
  window->FAppState = asMain;
  window->UI_UpdateAppState();
  // The list is filled as after a scan, by the settings change's rebuild.
  window->UI_Init_AfterSettingsChange(false);
  PumpUntil([] { return false; }, 800);
  const TAppListModel& model = window->AppsList->Model();
  EXPECT_EQ(model.CountAll(), 1000);
  EXPECT_EQ(model.CountVisible(), 900);
  EXPECT_GT(CountOnScreen(ScreenRectOf(*window->AppsList), UI_AppListColors(window->FUI_DarkMode).RowBackground, 4), 20000)
      << "row cards";

  // The wheel scrolls, a click selects the row under the mouse.
  ASSERT_NE(uitest::WindowOf(*window->AppsList), nullptr);
  uitest::PostWheel(*window->AppsList, -3, POINT{100, 100});
  EXPECT_TRUE(PumpUntil([&] { return model.ScrollPos() > 0; }));
  const int32_t under = model.RowAtPoint(100, 40);
  ASSERT_GE(under, 0);
  uitest::PostClick(*window->AppsList, POINT{100, 40});
  EXPECT_TRUE(PumpUntil([&] { return model.Rows()[static_cast<size_t>(under)].Selected; }));
  EXPECT_EQ(model.CountSelected(), 1);
  EXPECT_TRUE(PumpUntil([&] { return window->lblStatusBar->Caption() == u"1 selected out of 900 - 100 items hidden with filters - Filters: Don't list anything from Microsoft"; }))
      << TextToUtf8(window->lblStatusBar->Caption());
  // The arrow key moves the focus mark on from the clicked row.
  const Text clicked = model.Rows()[static_cast<size_t>(under)].RefData.AppID;
  uint16_t key = vk::Down;
  window->FormKeyDown(key, 0);
  EXPECT_NE(model.ItemFocused().AppID, clicked);

  // Name (Z to A): the last program that shows comes first.
  window->FTopBarSort[tsName2]->SetChecked(true);
  window->BoxChanged(nullptr, 0);
  EXPECT_EQ(uitest::FirstShownName(model), u"Program 0999");

  // Typing filters once the typing pauses.
  window->edtFilterInclude->SetText(u"Program 05");
  EXPECT_TRUE(PumpUntil([&] { return model.CountVisible() == 90; }, 5000)) << model.CountVisible();
  EXPECT_EQ(uitest::FirstShownName(model), u"Program 0599");
  window.reset();
  GLOB_AppList->clear();
}

// The pointer the window under `at` (screen coordinates) sets when the
// system asks it, as on a mouse move there.
HCURSOR PointerOver(ui::Control& windowed, POINT at) {
  SetCursorPos(at.x, at.y);
  ::SetCursor(nullptr);
  HWND window = ui::win32::Win32ControlView::HandleOf(windowed);
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor();
}

TEST_F(Win32WindowLayer, TheLogoAndTheFooterShowTheHandPointer) {
  ShownMainWindow window;
  std::unique_ptr<TMainForm>& form = window.form;
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  ASSERT_NE(hand, arrow);

  // The scan's wait face shows the footer.
  PumpUntil([] { return false; }, 300);
  ASSERT_TRUE(form->lblFooter->Showing());
  EXPECT_EQ(PointerOver(*form->pnlMainParent, CentreOf(ScreenRectOf(*form->lblFooter))), hand) << "footer";

  form->FAppState = asMain;
  form->UI_UpdateAppState();
  PumpUntil([] { return false; }, 300);
  ASSERT_TRUE(form->imgLogo->Showing());
  EXPECT_EQ(PointerOver(*form->pnlLogo, CentreOf(ScreenRectOf(*form->imgLogo))), hand) << "logo";
  // Beside it the window's own arrow.
  EXPECT_EQ(PointerOver(*form->pnlFormDesc, CentreOf(ScreenRectOf(*form->pnlFormDesc))), arrow) << "description";
  form.reset();
}

}  // namespace
