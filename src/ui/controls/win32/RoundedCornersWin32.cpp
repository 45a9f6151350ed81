/*
 * Translates a corner style through WindowCornerPreference and hands it to the desktop window
 * manager; the returned HRESULT is ignored, so a refusal changes nothing.
 */
#include "ui/controls/win32/RoundedCornersWin32.h"

#include <dwmapi.h>

#include "ui/controls/RoundedCorners.h"

namespace {
// Not in every SDK's headers yet.
constexpr DWORD kWindowCornerPreference = 33;
}  // namespace

void SetWindowCornerStyle(HWND window, int32_t style) {
  const DWORD preference = static_cast<DWORD>(WindowCornerPreference(style));
  DwmSetWindowAttribute(window, kWindowCornerPreference, &preference, sizeof(preference));
}
