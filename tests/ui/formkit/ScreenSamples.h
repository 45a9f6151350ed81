#pragma once
// Screens the main window's tests place it on: one monitor whose work area
// is the whole screen, at a given density.
#include "ui/formkit/ScreenMeasures.h"

namespace formstest {

inline TScreenInfo ScreenOf(int32_t width, int32_t height, float dpiScale = 1) {
  TScreenInfo s;
  s.Desktop = {width, height};
  s.WorkArea = ui::Rect{0, 0, width, height};
  s.Primary = {width, height};
  s.WindowWorkArea = s.WorkArea;
  s.DpiScale = dpiScale;
  return s;
}

}  // namespace formstest
