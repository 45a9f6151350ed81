#pragma once
// A windowed container that scrolls its children vertically, with a scroll
// bar of its own painted at its right edge in the colour scheme's colours
// (the system's bar cannot be darkened). The range follows the children's
// extent; scrolling moves them, aligned ones through the client area, which
// starts above the view by the position. The bar shows when there is
// something to scroll, or always when asked; the thumb tracks while dragged,
// and a press on the track moves a page. The wheel is left to OnMouseWheel.
// User-interface thread only.
#include <cstdint>

#include "ui/window/core/Control.h"
#include "ui/window/scroll/ScrollBar.h"

namespace ui {

struct ScrollBarColors {
  TColor Track = 0;
  TColor Thumb = 0;
  TColor ThumbPressed = 0;
};

class ScrollBox : public Control {
 public:
  explicit ScrollBox(Component* owner);

  int32_t VertPosition() const { return FBar.Position(); }
  void SetVertPosition(int32_t value);
  int32_t VertRange() const { return FBar.Range(); }
  bool VertScrollBarAlways() const { return FAlways; }
  void SetVertScrollBarAlways(bool value);
  bool VertScrollBarShowing() const { return FAlways || FBar.Needed(); }
  // The platform's scroll bar width at the screen's density (17 at 96 dpi).
  int32_t ScrollBarWidth() const { return FBarWidth; }
  void SetScrollBarWidth(int32_t value);
  const ScrollBarColors& BarColors() const { return FColors; }
  void SetBarColors(const ScrollBarColors& value);
  // The dark or the light pair of bar colours.
  void SetDarkMode(bool dark);

  Rect ClientRect() const override;
  Rect ScrollBarRect() const;
  Rect ThumbRect() const { return FBar.Thumb(ScrollBarRect()); }
  void Paint(Canvas& canvas) override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;

 protected:
  void AdjustClientRect(Rect& rect) override;
  void AlignControls(Control* control, Rect& rect) override;
  void BoundsChanged() override { UpdateRange(); }

 private:
  void UpdateRange();
  void MoveChildren(int32_t by);

  ScrollBar FBar;
  bool FAlways = false;
  int32_t FBarWidth = 17;
  ScrollBarColors FColors;
  bool FDragging = false;
  int32_t FDragOffset = 0;
};

}  // namespace ui
