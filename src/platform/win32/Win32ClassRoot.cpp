#include "platform/win32/Win32ClassRoot.h"

namespace platform {

Win32ClassRoot::~Win32ClassRoot() {
  if (FKey != nullptr) RegCloseKey(FKey);
}

HKEY Win32ClassRoot::View64() {
  const std::lock_guard<std::mutex> lock(FLock);
  if (FKey != nullptr) return FKey;
  // An empty name gives the predefined key back as it is; the one leading
  // backslash the class root takes names the root itself and opens it.
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"\\", 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return nullptr;
  // A root that does not open now is asked for again next time; the
  // predefined key itself is no handle of a view.
  if (key == HKEY_CLASSES_ROOT) return nullptr;
  FKey = key;
  return FKey;
}

}  // namespace platform
