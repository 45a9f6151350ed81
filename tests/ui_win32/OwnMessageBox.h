#pragma once
// A message box runs its own loop inside the handler that showed it: tests find
// it among this thread's windows, from a timer, to read and answer it.
#include <windows.h>

#include <string>
#include <string_view>

namespace uitest {

inline BOOL CALLBACK KeepVisibleMessageBox(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (!IsWindowVisible(window) || std::wstring_view(name) != L"#32770") return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The visible message box of this thread, or null.
inline HWND OwnMessageBox() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), KeepVisibleMessageBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

inline BOOL CALLBACK AppendWindowText(HWND child, LPARAM texts) {
  wchar_t text[512] = {};
  GetWindowTextW(child, text, 512);
  *reinterpret_cast<std::wstring*>(texts) += text;
  return TRUE;
}

// The texts of a window's children in their order: a box's message and buttons.
inline std::wstring ChildTexts(HWND window) {
  std::wstring texts;
  EnumChildWindows(window, AppendWindowText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

}  // namespace uitest
