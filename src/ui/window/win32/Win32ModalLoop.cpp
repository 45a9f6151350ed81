/*
 * Runs a form as a modal dialog by pumping messages in a nested loop until the caller's condition
 * holds. Run creates and centres the window, disables the thread's other windows, shows the form
 * and dispatches messages, then undoes these steps in an order that returns activation to the
 * window that had it.
 */
#include "ui/window/win32/Win32ModalLoop.h"

#include <vector>

#include "platform/MessagePump.h"
#include "platform/win32/Win32MessagePump.h"
#include "ui/window/core/Form.h"
#include "ui/window/paint/Style.h"
#include "ui/window/win32/Win32ControlView.h"
// After the Windows headers, which it needs.
#include <dwmapi.h>

namespace ui::win32 {

namespace {

// The attribute's number before and after Windows 10 20H1; older systems
// and Wine refuse both, which leaves the system's title bar.
constexpr DWORD kImmersiveDarkModeOld = 19;
constexpr DWORD kImmersiveDarkMode = 20;

void UseDarkTitleBar(HWND window, bool dark) {
  const BOOL value = dark ? TRUE : FALSE;
  if (FAILED(DwmSetWindowAttribute(window, kImmersiveDarkMode, &value, sizeof(value)))) {
    DwmSetWindowAttribute(window, kImmersiveDarkModeOld, &value, sizeof(value));
  }
}

// Takes just the windows that are enabled now. With nested dialogs, those an outer Run disabled
// are not collected, so the inner Run does not enable them too early.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM param) {
  auto* windows = reinterpret_cast<std::vector<HWND>*>(param);
  if (IsWindowVisible(window) && IsWindowEnabled(window)) windows->push_back(window);
  return TRUE;
}

// Goes through the program's own pump when it is the Win32 one, so that messages are handled alike
// inside and outside a dialog.
void Dispatch(const MSG& msg) {
  if (auto* pump = dynamic_cast<platform::Win32MessagePump*>(platform::CurrentMessagePump())) {
    pump->Dispatch(msg);
    return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

Rect MonitorWorkArea() {
  HWND anchor = GetActiveWindow();
  if (anchor == nullptr) anchor = GetForegroundWindow();
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(MonitorFromWindow(anchor, MONITOR_DEFAULTTOPRIMARY), &info)) {
    return Rect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
  }
  return Rect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace

Rect Win32ModalLoop::WorkArea() { return MonitorWorkArea(); }

int32_t Win32ModalLoop::PixelsPerInch() { return ScreenPixelsPerInch(); }

void Win32ModalLoop::Run(Form& form, Size clientSize, const Rect& area, const std::function<bool()>& done) {
  form.HandleNeeded();
  HWND window = Win32ControlView::HandleOf(form);
  if (window == nullptr) return;
  // The frame grows outwards from the client area, so left and top turn negative: a 400 by 300
  // client might give -8, -31, 408, 308, hence 416 by 339. In an area 1920 wide starting at 0, the
  // left edge is then 752.
  RECT frame{0, 0, clientSize.Width, clientSize.Height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  const int32_t width = frame.right - frame.left;
  const int32_t height = frame.bottom - frame.top;
  form.SetBounds(area.Left + (area.Width() - width) / 2, area.Top + (area.Height() - height) / 2, width, height);
  UseDarkTitleBar(window, ActiveStyle().Dark);

  HWND previousActive = GetActiveWindow();
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
  for (HWND other : disabled) {
    if (other != window) EnableWindow(other, FALSE);
  }
  form.Show();
  SetForegroundWindow(window);
  form.SetFocus();

  MSG msg;
  // The condition is tested between messages, and GetMessageW blocks, so whatever fulfils it must
  // happen while a message is handled or be followed by one.
  while (!done()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The quit belongs to the outer loop.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    Dispatch(msg);
  }
  // Enabled again before the dialog hides, so that activation goes back to them.
  for (HWND other : disabled) {
    // A window may have been destroyed while the dialog ran.
    if (other != window && IsWindow(other)) EnableWindow(other, TRUE);
  }
  form.Hide();
  if (previousActive != nullptr && IsWindow(previousActive)) SetActiveWindow(previousActive);
}

}  // namespace ui::win32
