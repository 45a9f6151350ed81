#pragma once
// Windows' apps theme (light or dark) for a test's duration. One thread.
#include <windows.h>

namespace uitest {

class AppsTheme {
 public:
  explicit AppsTheme(bool dark) {
    RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                    nullptr, 0, KEY_ALL_ACCESS, nullptr, &FKey, nullptr);
    const DWORD light = dark ? 0 : 1;
    RegSetValueExW(FKey, L"AppsUseLightTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&light), sizeof(light));
  }
  ~AppsTheme() {
    RegDeleteValueW(FKey, L"AppsUseLightTheme");
    RegCloseKey(FKey);
  }
  AppsTheme(const AppsTheme&) = delete;
  AppsTheme& operator=(const AppsTheme&) = delete;

 private:
  HKEY FKey = nullptr;
};

}  // namespace uitest
