#include "platform/win32/Win32MessagePump.h"

#include <windows.h>

namespace platform {

void Win32MessagePump::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The application's own loop must still see it.
      FQuitSeen = true;
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Dispatch(msg);
  }
}

void Win32MessagePump::Dispatch(const MSG& msg) {
  if (!PreDispatch(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void Win32MessagePump::RepaintMainForm() {
  const auto window = static_cast<HWND>(FMainWindow);
  if (window == nullptr || !IsWindowVisible(window)) return;
  if ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0) return;
  // Only what waits to be painted: every change invalidates what it shows, and
  // painting the whole window again costs Wine a tenth of a second or more.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace platform
