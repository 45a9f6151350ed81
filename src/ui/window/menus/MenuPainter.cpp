/*
 * Items are painted background first, then text, using the same MenuGeometry as MeasureMenuItems
 * so that the text falls into the columns measured there.
 */
#include "ui/window/menus/MenuPainter.h"

#include "ui/window/menus/MenuLayout.h"
#include "ui/window/menus/PopupMenu.h"

namespace ui {


void PaintMenuItem(Canvas& canvas, const MenuItem& item, const Rect& box, bool selected, const Font& font,
                   const StyleColors& colors, const MenuGeometry& geometry) {
  if (item.IsLine()) {
    canvas.FillRect(box, colors.Face);
    // For a box from 20 to 29 the line is the single pixel row at 24.
    const int32_t y = box.Top + box.Height() / 2;
    canvas.FillRect(Rect{box.Left + geometry.TextLeft, y, box.Right - 2, y + 1}, colors.Separator);
    return;
  }
  // A disabled item is never highlighted, so its grey text stays on the face colour.
  const bool highlighted = selected && item.Enabled();
  canvas.FillRect(box, highlighted ? colors.Highlight : colors.Face);
  Font textFont = font;
  textFont.Color = !item.Enabled() ? colors.GrayText : (highlighted ? colors.HighlightText : colors.Text);
  constexpr uint32_t kFlags = dtSingleLine | dtVCenter | dtNoPrefix;
  // Caption and shortcut share this rectangle from opposite ends; the measured width is what keeps
  // them apart.
  Rect captionRect{box.Left + geometry.TextLeft, box.Top, box.Right - geometry.TextRight, box.Bottom};
  canvas.RenderText(item.Caption(), captionRect, kFlags | dtLeft, textFont);
  if (const Text keys = ShortCutToText(item.ShortCut()); !keys.empty()) {
    Rect keysRect = captionRect;
    canvas.RenderText(keys, keysRect, kFlags | dtRight, textFont);
  }
}

void PaintMenuFrame(Canvas& canvas, const Rect& outer, int32_t thickness, const StyleColors& colors) {
  if (thickness <= 0 || outer.Width() <= 0 || outer.Height() <= 0) return;
  FillFrame(canvas, outer, 1, colors.MenuFrame);
  // A thickness of 4 is one pixel of outline and, one pixel further in, three of face.
  if (thickness > 1) {
    FillFrame(canvas, Rect{outer.Left + 1, outer.Top + 1, outer.Right - 1, outer.Bottom - 1}, thickness - 1,
                 colors.Face);
  }
}

}  // namespace ui
