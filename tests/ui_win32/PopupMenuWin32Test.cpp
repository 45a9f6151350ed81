// Pop-up menus on a (virtual) display: the system tracks the menu, the layer
// draws its items in the active style, keys posted to the open menu choose.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MenuCapture.h"
#include "RecordingMenuTracker.h"
#include "Win32WindowLayerFixture.h"
#include "support/UiTestControls.h"
#include "ui/window/core/Form.h"
#include "ui/window/menus/MenuTracker.h"
#include "ui/window/menus/PopupMenu.h"
#include "ui/window/paint/Style.h"
#include "ui/window/win32/Win32Canvas.h"
#include "ui/window/win32/Win32ControlView.h"

namespace {

using ui::win32::Win32ControlView;
using uitest::CaptureMenu;
using uitest::CountPixels;
using uitest::RingPixelsOtherThan;

// What the open menu window paints of itself when asked to print, frame included.
std::unique_ptr<ui::win32::Win32Canvas> PrintMenu(HWND menu) {
  RECT r{};
  GetWindowRect(menu, &r);
  auto canvas = std::make_unique<ui::win32::Win32Canvas>(r.right - r.left, r.bottom - r.top);
  SendMessageW(menu, WM_PRINT, reinterpret_cast<WPARAM>(canvas->DC()), PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND);
  return canvas;
}

// Drives an open menu from a thread timer: each tick captures the menu, then
// posts the next key of the script.
struct MenuScript {
  std::vector<WPARAM> Keys;
  size_t Next = 0;
  std::vector<std::unique_ptr<ui::win32::Win32Canvas>> Captures;
  std::unique_ptr<ui::win32::Win32Canvas> Printed;
  int Ticks = 0;
};
MenuScript* g_menuScript = nullptr;

void CALLBACK MenuScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  MenuScript& script = *g_menuScript;
  ++script.Ticks;
  HWND menu = uitest::OpenMenuWindow();
  if (menu == nullptr) {
    if (script.Ticks > 40) keybd_event(VK_ESCAPE, 0, 0, 0);  // never hang the run
    return;
  }
  script.Captures.push_back(CaptureMenu(menu));
  if (!script.Printed) script.Printed = PrintMenu(menu);
  if (script.Next < script.Keys.size()) {
    PostMessageW(menu, WM_KEYDOWN, script.Keys[script.Next++], 0);
  } else {
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  }
}

using uitest::Win32WindowLayer;

TEST_F(Win32WindowLayer, PopupMenuKeysChooseFromAMenuDrawnInTheActiveStyle) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ui::SetActiveStyle(dark ? ui::kDarkStyleName : ui::kSystemStyleName);
    const ui::StyleColors& colors = ui::ActiveStyle();
    ui::PopupMenu menu(nullptr);
    auto* alpha = new ui::MenuItem(menu, u"Alpha");
    alpha->SetShortCut(ui::ShortCut('A', ui::ssCtrl));
    new ui::MenuItem(menu, u"-");
    auto* beta = new ui::MenuItem(menu, u"Beta");
    std::vector<Text> clicked;
    for (ui::MenuItem* item : {alpha, beta}) {
      item->OnClick = [&](ui::MenuItem& sender) { clicked.push_back(sender.Caption()); };
    }

    MenuScript script;
    // The first capture shows no selection; Down selects Alpha, the next Down
    // skips the separator to Beta, and Enter chooses it.
    script.Keys = {VK_DOWN, VK_DOWN, VK_RETURN};
    g_menuScript = &script;
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, MenuScriptTick);
    menu.Popup(100, 100);
    KillTimer(nullptr, timer);
    g_menuScript = nullptr;

    EXPECT_EQ(clicked, std::vector<Text>{u"Beta"});
    ASSERT_GE(script.Captures.size(), 2u);
    ui::win32::Win32Canvas& idle = *script.Captures[0];
    ui::win32::Win32Canvas& selected = *script.Captures[1];
    const int area = idle.GetSize().Width * idle.GetSize().Height;
    // Mostly the style's face, and the highlight only once an item is selected.
    EXPECT_GT(CountPixels(idle, colors.Face), area / 2);
    EXPECT_EQ(CountPixels(idle, colors.Highlight), 0);
    EXPECT_GT(CountPixels(selected, colors.Highlight), 20 * 15);
    EXPECT_GT(CountPixels(idle, colors.Separator), 20);
    // The frame around the items is the style's too, on screen and in print:
    // no system colour shows around a dark menu.
    ASSERT_TRUE(script.Printed);
    for (ui::win32::Win32Canvas* shown : {&idle, &selected, script.Printed.get()}) {
      EXPECT_EQ(RingPixelsOtherThan(*shown, colors.MenuFrame), 0);
      EXPECT_EQ(shown->Pixel({1, shown->GetSize().Height / 2}), colors.Face);
      EXPECT_EQ(shown->Pixel({shown->GetSize().Width / 2, 1}), colors.Face);
    }
  }
  ui::SetActiveStyle(ui::kSystemStyleName);
}

using uitest::RecordingTracker;

TEST_F(Win32WindowLayer, ContextMenuMessageOpensTheMenuOfTheControlUnderThePoint) {
  RecordingTracker tracker;
  ui::PopupMenu formMenu(nullptr);
  ui::PopupMenu panelMenu(nullptr);
  new ui::MenuItem(formMenu, u"Form");
  new ui::MenuItem(panelMenu, u"Panel");
  form->SetPopupMenu(&formMenu);
  auto* panel = new uitest::Button(form, 100, 80);
  panel->SetBounds(20, 20, 100, 80);
  panel->SetPopupMenu(&panelMenu);
  HWND window = Win32ControlView::HandleOf(*form);
  ASSERT_NE(window, nullptr);

  POINT inPanel{30, 30};
  ClientToScreen(window, &inPanel);
  SendMessageW(Win32ControlView::HandleOf(*panel), WM_CONTEXTMENU, 0, MAKELPARAM(inPanel.x, inPanel.y));
  EXPECT_EQ(tracker.Component, panel);
  EXPECT_EQ(tracker.At, (ui::Point{inPanel.x, inPanel.y}));

  POINT outside{300, 250};
  ClientToScreen(window, &outside);
  SendMessageW(window, WM_CONTEXTMENU, 0, MAKELPARAM(outside.x, outside.y));
  EXPECT_EQ(tracker.Component, form);

  // From the keyboard: at the window's top-left corner.
  tracker.Component = nullptr;
  SendMessageW(window, WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
  POINT corner{0, 0};
  ClientToScreen(window, &corner);
  EXPECT_EQ(tracker.Component, form);
  EXPECT_EQ(tracker.At, (ui::Point{corner.x, corner.y}));
  form->SetPopupMenu(nullptr);
  panel->SetPopupMenu(nullptr);
}

}  // namespace
