#include "ui/window/MenuPainter.h"

#include "ui/window/MenuLayout.h"
#include "ui/window/PopupMenu.h"

namespace ui {

void PaintMenuItem(Canvas& canvas, const MenuItem& item, const Rect& box, bool selected, const Font& font,
                   const StyleColors& colors) {
  if (item.IsLine()) {
    canvas.FillRect(box, colors.Face);
    const int32_t y = box.Top + box.Height() / 2;
    canvas.FillRect(Rect{box.Left + MenuGeometry::kTextLeft, y, box.Right - 2, y + 1}, colors.Separator);
    return;
  }
  const bool highlighted = selected && item.Enabled();
  canvas.FillRect(box, highlighted ? colors.Highlight : colors.Face);
  Font textFont = font;
  textFont.Color = !item.Enabled() ? colors.GrayText : (highlighted ? colors.HighlightText : colors.Text);
  constexpr uint32_t kFlags = dtSingleLine | dtVCenter | dtNoPrefix;
  Rect captionRect{box.Left + MenuGeometry::kTextLeft, box.Top, box.Right - MenuGeometry::kTextRight, box.Bottom};
  canvas.RenderText(item.Caption(), captionRect, kFlags | dtLeft, textFont);
  if (const Text keys = ShortCutToText(item.ShortCut()); !keys.empty()) {
    Rect keysRect = captionRect;
    canvas.RenderText(keys, keysRect, kFlags | dtRight, textFont);
  }
}

}  // namespace ui
