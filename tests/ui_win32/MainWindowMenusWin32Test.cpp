// The main window's menus in the light and the dark scheme, opened by real
// input: the menu button's main menu and the list's context menu show their
// items on the scheme's menu face inside the scheme's frame, the system's own
// menu window painted by the window layer.
#include <gtest/gtest.h>

#include <memory>

#include "AppsTheme.h"
#include "MainWindowOnDisplay.h"
#include "MenuCapture.h"
#include "ScreenPixels.h"
#include "ShownMainWindow.h"
#include "ui/window/paint/Style.h"

namespace {

using uitest::CentreOf;
using uitest::ScreenRectOf;
using uitest::ShownMainWindow;

// The open menu as it showed once painted, then closed by Escape; one thread timer.
struct SchemeMenuShot {
  std::unique_ptr<ui::win32::Win32Canvas> Capture;
  int Ticks = 0;
  int ShownTicks = 0;
};
SchemeMenuShot* g_schemeMenuShot = nullptr;

void CALLBACK SchemeMenuTick(HWND, UINT, UINT_PTR, DWORD) {
  SchemeMenuShot& shot = *g_schemeMenuShot;
  ++shot.Ticks;
  HWND menu = uitest::OpenMenuWindow();
  if (menu == nullptr) return;
  // One tick later than its showing, the menu has painted its items.
  if (++shot.ShownTicks == 2) shot.Capture = uitest::CaptureMenu(menu);
  if (shot.Capture) PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

using MainWindowMenus = uitest::MainWindowOnDisplay;

TEST_F(MainWindowMenus, TheMainAndTheContextMenuShowOnTheSchemesMenuFace) {
  TColor faces[2] = {};
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    uitest::AppsTheme theme(dark);
    uitest::ListNumberedPrograms(20, 2);
    shown = std::make_unique<ShownMainWindow>();
    TMainForm& window = *shown->form;
    ASSERT_EQ(window.FUI_DarkMode, dark);
    shown->ShowList();
    shown->BringToTop();
    PumpUntil([] { return false; }, 500);
    const ui::StyleColors& colors = ui::ActiveStyle();
    ASSERT_EQ(colors.Dark, dark) << "the window's scheme is the menus' style";
    faces[dark ? 1 : 0] = colors.Face;

    struct Opening {
      const char* Name;
      ui::Control* At;
      DWORD Down, Up;
    };
    const Opening openings[] = {
        {"main menu", window.btnMainMenu, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
        {"context menu", window.AppsList, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
    };
    for (const Opening& opening : openings) {
      SCOPED_TRACE(opening.Name);
      SchemeMenuShot shot;
      g_schemeMenuShot = &shot;
      const UINT_PTR timer = SetTimer(nullptr, 0, 100, SchemeMenuTick);
      const POINT at = CentreOf(ScreenRectOf(*opening.At));
      SetCursorPos(at.x, at.y);
      INPUT inputs[2] = {};
      inputs[0].type = inputs[1].type = INPUT_MOUSE;
      inputs[0].mi.dwFlags = opening.Down;
      inputs[1].mi.dwFlags = opening.Up;
      SendInput(2, inputs, sizeof(INPUT));
      // The menu's own loop runs inside the click's handling, until the timer closes it.
      PumpUntil([&] { return shot.Capture != nullptr || shot.Ticks > 40; }, 5000);
      KillTimer(nullptr, timer);
      g_schemeMenuShot = nullptr;
      ASSERT_TRUE(shot.Capture) << "the menu opened";
      ui::win32::Win32Canvas& menu = *shot.Capture;
      const int area = menu.GetSize().Width * menu.GetSize().Height;
      EXPECT_GT(menu.GetSize().Height, 100) << "several items";
      EXPECT_GT(uitest::CountPixels(menu, colors.Face), area / 2) << "the scheme's face";
      EXPECT_GT(area - uitest::CountPixels(menu, colors.Face), 200) << "the items are drawn on it";
      EXPECT_EQ(uitest::RingPixelsOtherThan(menu, colors.MenuFrame), 0) << "the scheme's frame";
      PumpUntil([] { return false; }, GetDoubleClickTime());
    }
    shown.reset();
    GLOB_AppList->clear();
  }
  EXPECT_NE(faces[0], faces[1]) << "each scheme its own face";
  ui::SetActiveStyle(ui::kSystemStyleName);
}

}  // namespace
