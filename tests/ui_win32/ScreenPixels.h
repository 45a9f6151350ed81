#pragma once
// What the screen shows of a control: its rectangle on the screen and the
// number of its pixels near a colour. Windows tests only.
#include <windows.h>

#include <cstdlib>

#include "ui/window/core/Control.h"
#include "ui/window/paint/Color.h"
#include "ui/window/win32/Win32ControlView.h"

namespace uitest {

inline bool ScreenColorNear(COLORREF a, TColor b, int tolerance) {
  return std::abs(GetRValue(a) - ui::RedOf(b)) <= tolerance && std::abs(GetGValue(a) - ui::GreenOf(b)) <= tolerance &&
         std::abs(GetBValue(a) - ui::BlueOf(b)) <= tolerance;
}

// Pixels of the screen near `color` inside `r` (screen coordinates).
inline int CountOnScreen(const RECT& r, TColor color, int tolerance) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
  int n = 0;
  for (int y = 0; y < r.bottom - r.top; ++y) {
    for (int x = 0; x < r.right - r.left; ++x) n += ScreenColorNear(GetPixel(dc, x, y), color, tolerance) ? 1 : 0;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return n;
}

inline POINT CentreOf(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

inline RECT ScreenRectOf(ui::Control& control) {
  RECT r{0, 0, control.Width(), control.Height()};
  ui::Control* windowed = &control;
  while (!windowed->IsWindowed()) {
    OffsetRect(&r, windowed->Left(), windowed->Top());
    windowed = windowed->Parent();
  }
  MapWindowPoints(ui::win32::Win32ControlView::HandleOf(*windowed), nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace uitest
