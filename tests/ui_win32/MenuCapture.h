#pragma once
// What an open pop-up menu window shows, and pixel counts over it. Windows
// tests only.
#include <windows.h>

#include <memory>

#include "ui/window/paint/Color.h"
#include "ui/window/win32/Win32Canvas.h"

namespace uitest {

// The system's pop-up menu window while one shows, else nullptr.
inline HWND OpenMenuWindow() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

// How many pixels of a capture have exactly this colour.
inline int CountPixels(ui::win32::Win32Canvas& canvas, TColor color) {
  int count = 0;
  const ui::Size size = canvas.GetSize();
  for (int32_t y = 0; y < size.Height; ++y)
    for (int32_t x = 0; x < size.Width; ++x) count += canvas.Pixel({x, y}) == color ? 1 : 0;
  return count;
}

// What the open menu window shows now.
inline std::unique_ptr<ui::win32::Win32Canvas> CaptureMenu(HWND menu) {
  RECT r{};
  GetWindowRect(menu, &r);
  auto canvas = std::make_unique<ui::win32::Win32Canvas>(r.right - r.left, r.bottom - r.top);
  HDC dc = GetWindowDC(menu);
  BitBlt(canvas->DC(), 0, 0, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
  ReleaseDC(menu, dc);
  return canvas;
}

// Pixels of the outermost ring of a capture that are not `color`.
inline int RingPixelsOtherThan(ui::win32::Win32Canvas& canvas, TColor color) {
  const ui::Size size = canvas.GetSize();
  int count = 0;
  for (int32_t x = 0; x < size.Width; ++x) {
    count += canvas.Pixel({x, 0}) != color ? 1 : 0;
    count += canvas.Pixel({x, size.Height - 1}) != color ? 1 : 0;
  }
  for (int32_t y = 1; y < size.Height - 1; ++y) {
    count += canvas.Pixel({0, y}) != color ? 1 : 0;
    count += canvas.Pixel({size.Width - 1, y}) != color ? 1 : 0;
  }
  return count;
}

}  // namespace uitest
