#pragma once
// The main window's list driven as the system drives it: posted mouse and key
// messages, a pump that waits for their effect, and the rows the filters
// leave showing. Windows tests only.
#include <windows.h>

#include <functional>
#include <vector>

#include "ScreenPixels.h"
#include "ui/applist/AppListModel.h"
#include "ui/window/win32/Win32Application.h"

namespace uitest {

// Pumps until `done` holds or `ms` pass.
inline bool PumpMessagesUntil(ui::win32::Application& app, const std::function<bool()>& done, DWORD ms = 3000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    app.ProcessMessages();
    Sleep(5);
  }
  return true;
}

inline HWND WindowOf(ui::Control& windowed) { return ui::win32::Win32ControlView::HandleOf(windowed); }

// The wheel turned by `notches` (negative: towards the user) over `at`, in the control's coordinates.
inline void PostWheel(ui::Control& windowed, int notches, POINT at) {
  const RECT onScreen = ScreenRectOf(windowed);
  PostMessageW(WindowOf(windowed), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA * notches)),
               MAKELPARAM(onScreen.left + at.x, onScreen.top + at.y));
}

// A left click at `at`, in the control's coordinates, with MK_SHIFT or MK_CONTROL held as `keys` says.
inline void PostClick(ui::Control& windowed, POINT at, WPARAM keys = 0) {
  PostMessageW(WindowOf(windowed), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(at.x, at.y));
  PostMessageW(WindowOf(windowed), WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
}

inline void PostKey(ui::Control& windowed, uint16_t key) {
  PostMessageW(WindowOf(windowed), WM_KEYDOWN, key, 1);
  PostMessageW(WindowOf(windowed), WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

// The rows the filters leave showing, in the list's order.
inline std::vector<const TAppListRow*> ShownRows(const TAppListModel& model) {
  std::vector<const TAppListRow*> shown;
  for (const TAppListRow& row : model.Rows())
    if (row.Shown()) shown.push_back(&row);
  return shown;
}

inline Text FirstShownName(const TAppListModel& model) {
  const std::vector<const TAppListRow*> shown = ShownRows(model);
  return shown.empty() ? Text() : shown.front()->RefData.AppName;
}

}  // namespace uitest
