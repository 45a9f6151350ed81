/*
 * Paints a pop-up menu's items and the frame around them in the given style colours. An item is
 * either a separator line or a text row, and in both the background goes first because the rest is
 * drawn over it. The offsets come from MenuGeometry, which the measuring code also uses.
 */
#include "ui/window/MenuPainter.h"

#include "ui/window/MenuLayout.h"
#include "ui/window/PopupMenu.h"

namespace ui {

namespace {

// A ring `width` pixels wide just inside `outer`.
void FillMenuRing(Canvas& canvas, const Rect& outer, int32_t width, TColor color) {
  canvas.FillRect(Rect{outer.Left, outer.Top, outer.Right, outer.Top + width}, color);
  canvas.FillRect(Rect{outer.Left, outer.Bottom - width, outer.Right, outer.Bottom}, color);
  // The side strips leave out the corners, which the top and bottom strips have painted: 50 high
  // with width 2, they run from 2 to 48.
  canvas.FillRect(Rect{outer.Left, outer.Top + width, outer.Left + width, outer.Bottom - width}, color);
  canvas.FillRect(Rect{outer.Right - width, outer.Top + width, outer.Right, outer.Bottom - width}, color);
}

}  // namespace

void PaintMenuItem(Canvas& canvas, const MenuItem& item, const Rect& box, bool selected, const Font& font,
                   const StyleColors& colors) {
  if (item.IsLine()) {
    canvas.FillRect(box, colors.Face);
    const int32_t y = box.Top + box.Height() / 2;
    canvas.FillRect(Rect{box.Left + MenuGeometry::kTextLeft, y, box.Right - 2, y + 1}, colors.Separator);
    return;
  }
  // A disabled item keeps the plain background and grey text even when selected.
  const bool highlighted = selected && item.Enabled();
  canvas.FillRect(box, highlighted ? colors.Highlight : colors.Face);
  Font textFont = font;
  textFont.Color = !item.Enabled() ? colors.GrayText : (highlighted ? colors.HighlightText : colors.Text);
  constexpr uint32_t kFlags = dtSingleLine | dtVCenter | dtNoPrefix;
  Rect captionRect{box.Left + MenuGeometry::kTextLeft, box.Top, box.Right - MenuGeometry::kTextRight, box.Bottom};
  canvas.RenderText(item.Caption(), captionRect, kFlags | dtLeft, textFont);
  if (const Text keys = ShortCutToText(item.ShortCut()); !keys.empty()) {
    // Caption and shortcut share one rectangle from opposite ends; the gap that MeasureMenuItems
    // adds to the width keeps them apart.
    Rect keysRect = captionRect;
    canvas.RenderText(keys, keysRect, kFlags | dtRight, textFont);
  }
}

void PaintMenuFrame(Canvas& canvas, const Rect& outer, int32_t thickness, const StyleColors& colors) {
  if (thickness <= 0 || outer.Width() <= 0 || outer.Height() <= 0) return;
  FillMenuRing(canvas, outer, 1, colors.MenuFrame);
  // A thickness of 3 gives one pixel of frame colour and, inside it, a ring of 2 in the face
  // colour.
  if (thickness > 1) {
    FillMenuRing(canvas, Rect{outer.Left + 1, outer.Top + 1, outer.Right - 1, outer.Bottom - 1}, thickness - 1,
                 colors.Face);
  }
}

}  // namespace ui
