/*
 * Fills alternate pixels along a rectangle's four edges, skipping rectangles narrower or lower
 * than three pixels; the right and bottom edges lie one pixel inside.
 */
#include "ui/controls/FocusFrame.h"

void PaintFocusFrame(ui::Canvas& canvas, const ui::Rect& rect, TColor color) {
  if (rect.Width() < 3 || rect.Height() < 3) return;
  const auto dot = [&](int32_t x, int32_t y) { canvas.FillRect(ui::BoundsRect(x, y, 1, 1), color); };
  for (int32_t x = rect.Left; x < rect.Right; x += 2) {
    dot(x, rect.Top);
    dot(x, rect.Bottom - 1);
  }
  for (int32_t y = rect.Top; y < rect.Bottom; y += 2) {
    dot(rect.Left, y);
    dot(rect.Right - 1, y);
  }
}
