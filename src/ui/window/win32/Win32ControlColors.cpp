/*
 * Sets a DC's text and background colours for a control and answers a cached brush, which this
 * object keeps and deletes.
 */
#include "ui/window/win32/Win32ControlColors.h"

namespace ui::win32 {

ControlColors::~ControlColors() {
  if (FBrush != nullptr) DeleteObject(FBrush);
}

LRESULT ControlColors::Answer(HDC dc, const Control& control) {
  const COLORREF background = ColorToRGB(control.Color());
  // FBrushColor starts at 0, which is also black, so the null brush marks the first call.
  if (FBrush == nullptr || FBrushColor != background) {
    if (FBrush != nullptr) DeleteObject(FBrush);
    FBrush = CreateSolidBrush(background);
    FBrushColor = background;
  }
  SetTextColor(dc, ColorToRGB(control.GetFont().Color));
  SetBkColor(dc, background);
  return reinterpret_cast<LRESULT>(FBrush);
}

}  // namespace ui::win32
