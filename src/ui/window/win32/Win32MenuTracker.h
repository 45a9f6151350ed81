#pragma once
// Pop-up menus on Windows: a system menu whose items are owner-drawn by the
// layer in the active style, tracked modally by the system (keyboard, mouse,
// dismissal). The menu's window is sub-classed while it lives, so that its
// frame follows the style as well.
// User-interface thread only.
#include <vector>

#include "ui/window/menus/MenuLayout.h"
#include "ui/window/menus/MenuTracker.h"
#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

class Win32MenuTracker : public MenuTracker {
 public:
  Win32MenuTracker();
  ~Win32MenuTracker() override;
  Win32MenuTracker(const Win32MenuTracker&) = delete;
  Win32MenuTracker& operator=(const Win32MenuTracker&) = delete;

  MenuItem* Track(PopupMenu& menu, const std::vector<MenuItem*>& items, Point screen) override;

 private:
  // The window that receives the menu's measuring and drawing messages.
  HWND Owner();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT WindowProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Measure(MEASUREITEMSTRUCT& measure) const;
  void Draw(const DRAWITEMSTRUCT& draw) const;

  HWND FOwner = nullptr;
  // The items of the menu being tracked, their spacing at its density, and their sizes.
  std::vector<MenuItem*> FItems;
  MenuGeometry FGeometry;
  std::vector<Size> FSizes;
};

}  // namespace ui::win32
