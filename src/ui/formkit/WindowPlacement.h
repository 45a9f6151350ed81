#pragma once
// Where the main window opens and how it is kept on its monitor, and the
// resize bands of its borderless frame. Pure functions over value records:
// safe across threads.
#include <cstdint>
#include <optional>

#include "ui/formkit/ScreenMeasures.h"
#include "ui/window/core/Control.h"

// The saved keys that the placement reads; an absent key is nullopt.
struct TSavedPlacement {
  int32_t SaveSettings = 0;
  int32_t SaveWinPos = 0;
  std::optional<int32_t> WindowWidth, WindowHeight, WindowLeft, WindowTop;
  int32_t WindowMaximized = 0;
};

struct TWindowPlacement {
  ui::SizeConstraints MinSize;
  ui::Size DefaultSize;
  ui::Rect Bounds;
  bool LoadData = false;  // "SaveSettings" was 1
  bool Maximized = false;
};

TWindowPlacement UI_Init_WindowPlacement(const TScreenInfo& screen, const TSavedPlacement& saved);

// The pending bounds, replaced by 90 % of the usable screen, centred, when
// they start left of or above the work area or end beyond the usable size.
ui::Rect UI_FixWindowPlacement(const TScreenInfo& screen, const ui::Rect& pending);

struct TKeptWindow {
  ui::Rect Bounds;
  ui::SizeConstraints MinSize;
  bool RestoreSymbol = false;  // the maximise button shows the restore symbol
};
TKeptWindow UI_KeepInsideMonitor(const TScreenInfo& screen, const TKeptWindow& window);

// Where a point lies on a borderless window's frame, for resizing by mouse.
enum THitArea : uint8_t {
  haNone,
  haTopLeft,
  haTopRight,
  haBottomLeft,
  haBottomRight,
  haTop,
  haLeft,
  haBottom,
  haRight,
};
inline constexpr int32_t FrameHitBand = 6;
// `point` and `window` in screen coordinates.
THitArea BorderlessHitArea(ui::Point point, const ui::Rect& window);
