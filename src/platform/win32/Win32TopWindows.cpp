#include "platform/win32/Win32TopWindows.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

namespace {

BOOL CALLBACK AddTopWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

}  // namespace

Status Win32TopWindows::Enumerate(size_t capacity, std::vector<TopWindow>& windows) {
  // The whole Z order taken at once: a walk from window to window loses the
  // rest of the order whenever the window at hand goes or moves meanwhile,
  // and other programs create and destroy windows all the time.
  std::vector<HWND> order;
  if (!EnumWindows(AddTopWindow, reinterpret_cast<LPARAM>(&order))) return Status::Failed;
  if (order.size() > capacity) order.resize(capacity);
  wchar_t buffer[512];
  for (HWND h : order) {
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
