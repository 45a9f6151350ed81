/*
 * Derives sizes from a TScreenInfo by counting how many width or height thresholds the screen
 * exceeds. The usable size, the smallest of desktop, work area and known monitor, feeds the bottom
 * button height, while frame margin, progress bar and font size go by the primary screen. Nothing
 * is stored, so equal input gives equal sizes.
 */
#include "ui/formkit/ScreenMeasures.h"

#include <algorithm>

#include "ui/controls/Rounding.h"

namespace {

// One step of `step` for each threshold the value exceeds.
int32_t StepsAbove(int32_t value, std::initializer_list<int32_t> thresholds, int32_t step) {
  int32_t sum = 0;
  for (int32_t t : thresholds) {
    if (value > t) sum += step;
  }
  return sum;
}

int32_t Usable(int32_t desktop, int32_t workArea, int32_t monitor) {
  int32_t usable = std::min(desktop, workArea);
  // A monitor size of 0 means unknown and must not pull the result down to 0.
  if (monitor > 0) usable = std::min(usable, monitor);
  return usable;
}

}  // namespace

int32_t UI_GetUsableWidth(const TScreenInfo& screen) {
  return Usable(screen.Desktop.Width, screen.WorkArea.Width(), screen.MainFormMonitor.Width);
}

int32_t UI_GetUsableHeight(const TScreenInfo& screen) {
  return Usable(screen.Desktop.Height, screen.WorkArea.Height(), screen.MainFormMonitor.Height);
}

// Runs from 2 to 5: a primary screen 1920 wide exceeds 1800 only and gets 3.
int32_t UI_GetFrameMargin(const TScreenInfo& screen) { return 2 + StepsAbove(screen.Primary.Width, {1800, 2800, 3800}, 1); }

int32_t UI_GetProgressBarHeight(const TScreenInfo& screen) {
  const int32_t h = screen.Primary.Height;
  return 2 + (h >= 1000 ? 1 : 0) + StepsAbove(h, {1200, 2800}, 1);
}

int32_t UI_GetButtonHeight(const TScreenInfo& screen) {
  const int32_t w = UI_GetUsableWidth(screen);
  int32_t height = w <= 800 ? 30 : (w <= 1000 ? 32 : 35);
  height += StepsAbove(w, {1500, 2000, 2500, 3000}, 3);
  if (screen.DpiScale > 1) height += 3;
  // The density steps add up, so a scale of 2 or more gets 3 + 5 = 8 extra pixels.
  if (screen.DpiScale >= 2) height += 5;
  return height;
}

int32_t UI_ButtonFontSize(const TScreenInfo& screen) {
  const float f = screen.DpiScale;
  const int32_t w = screen.Primary.Width, h = screen.Primary.Height;
  // The stricter test comes first; 1920 by 1080 gives 12 at scale 1, 10 at 1.5 and 9 at 2.5.
  if (f > 2 || w < 850 || h < 650) return 9;
  if (f > 1 || w < 1050 || h < 950) return 10;
  return 12;
}

TButtonMetrics UI_ButtonMetrics(int32_t usableWidth, float dpiScale, bool defaultButton) {
  const int32_t w = usableWidth;
  TButtonMetrics m;
  m.SideMargin = 10 + (w > 1000 ? 10 : 0) + (w > 1500 ? 15 : 0) + (w > 2000 ? 20 : 0) + (w > 3000 ? 40 : 0);
  // The steps accumulate: a width of 1920 gives 5 + 10 + 20 = 35, so limits of 195 and 535.
  const int32_t grow = (w > 900 ? 5 : 0) + (w > 1000 ? 10 : 0) + (w > 1500 ? 20 : 0) + (w > 2000 ? 30 : 0) +
                       (w > 3000 ? 40 : 0);
  m.MinWidth = 160 + grow;
  m.MaxWidth = 500 + grow;
  m.Height = 30 + (w > 800 ? 2 : 0) + StepsAbove(w, {1000, 1500, 2000, 2500, 3000}, 3);
  if (dpiScale > 1) m.Height += 3;
  if (dpiScale >= 2) m.Height += 5;
  if (defaultButton) {
    // Limits of 195 and 535 become 253.5 and 695.5, which round to 254 and 696.
    m.MinWidth = RoundHalfEven(m.MinWidth * 1.3);
    m.MaxWidth = RoundHalfEven(m.MaxWidth * 1.3);
  }
  return m;
}
