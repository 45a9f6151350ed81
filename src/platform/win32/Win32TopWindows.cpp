#include "platform/win32/Win32TopWindows.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

Status Win32TopWindows::Enumerate(size_t capacity, std::vector<TopWindow>& windows) {
  // The first window of the Z order, found from the foreground window, else
  // from the desktop, else without either.
  HWND h = nullptr;
  if (HWND foreground = GetForegroundWindow()) h = GetWindow(foreground, GW_HWNDFIRST);
  if (!h) h = GetWindow(GetDesktopWindow(), GW_CHILD);
  if (!h) h = GetTopWindow(nullptr);
  wchar_t buffer[512];
  for (size_t n = 0; h && n < capacity; ++n, h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindow(h)) continue;
    TopWindow w;
    w.handle = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h));
    DWORD pid = 0;
    w.threadId = GetWindowThreadProcessId(h, &pid);
    w.processId = pid;
    int len = GetClassNameW(h, buffer, 512);
    w.className = FromWide(buffer, len > 0 ? static_cast<size_t>(len) : 0);
    // Another process's caption is read from the window manager, without a message that could hang.
    len = GetWindowTextW(h, buffer, 512);
    w.text = FromWide(buffer, len > 0 ? static_cast<size_t>(len) : 0);
    w.visible = IsWindowVisible(h) != FALSE;
    windows.push_back(std::move(w));
  }
  return Status::Ok;
}

}  // namespace platform
