#include "ui/window/win32/Win32WindowTheme.h"

namespace ui::win32 {

namespace {

using SetWindowThemeFunction = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);

// Looked up once: systems without visual styles lack the library.
SetWindowThemeFunction WindowThemeSetter() {
  static const SetWindowThemeFunction setter = [] {
    // Visual styles load it; else from the system folder only.
    HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
    if (uxtheme == nullptr) uxtheme = LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (uxtheme == nullptr) return SetWindowThemeFunction{};
    return reinterpret_cast<SetWindowThemeFunction>(
        reinterpret_cast<void*>(GetProcAddress(uxtheme, "SetWindowTheme")));
  }();
  return setter;
}

}  // namespace

bool SetWindowThemeName(HWND window, TextView theme) {
  const SetWindowThemeFunction setter = WindowThemeSetter();
  if (setter == nullptr || window == nullptr) return false;
  const Text name(theme);
  return SUCCEEDED(setter(window, theme.empty() ? nullptr : Wide(name), nullptr));
}

void FollowStyleTheme(HWND window, TextView theme, bool created) {
  if (created && theme.empty()) return;
  SetWindowThemeName(window, theme);
}

}  // namespace ui::win32
