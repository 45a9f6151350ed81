#pragma once
// The screen as the main window measures it, and the sizes it derives from
// it: frame, progress bar, bottom buttons, command buttons and button font.
// Value types and pure functions: safe across threads.
#include <cstdint>

#include "ui/window/core/Geometry.h"

struct TScreenInfo {
  ui::Size Desktop;           // the whole desktop
  ui::Rect WorkArea;          // the primary screen's work area
  ui::Size Primary;           // the primary screen
  ui::Size MainFormMonitor;   // the monitor of the application's main form; 0 when unknown
  ui::Rect WindowWorkArea;    // the work area of the main window's own monitor
  float DpiScale = 1;         // the main window's monitor's pixels per inch / 96
};

int32_t UI_GetUsableWidth(const TScreenInfo& screen);
int32_t UI_GetUsableHeight(const TScreenInfo& screen);
int32_t UI_GetFrameMargin(const TScreenInfo& screen);
int32_t UI_GetProgressBarHeight(const TScreenInfo& screen);
int32_t UI_GetButtonHeight(const TScreenInfo& screen);
// The push buttons' font size: 12, 10 or 9 points by density and primary screen size.
int32_t UI_ButtonFontSize(const TScreenInfo& screen);

// A large command button's side margin, width limits and height; `usableWidth`
// in pixels, `dpiScale` as above. A default button is 1.3 times as wide.
struct TButtonMetrics {
  int32_t SideMargin = 0;
  int32_t MinWidth = 0;
  int32_t MaxWidth = 0;
  int32_t Height = 0;
};
TButtonMetrics UI_ButtonMetrics(int32_t usableWidth, float dpiScale, bool defaultButton);
