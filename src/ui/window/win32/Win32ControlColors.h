#pragma once
// The answer to a platform control's colour question (WM_CTLCOLOR...): the
// control's font colour on its own colour, with a brush of that colour kept
// until the colour changes. User-interface thread only.
#include "ui/window/core/Control.h"
#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

class ControlColors {
 public:
  ControlColors() = default;
  ~ControlColors();
  ControlColors(const ControlColors&) = delete;
  ControlColors& operator=(const ControlColors&) = delete;

  LRESULT Answer(HDC dc, const Control& control);

 private:
  HBRUSH FBrush = nullptr;
  COLORREF FBrushColor = 0;
};

}  // namespace ui::win32
