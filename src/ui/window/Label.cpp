/*
 * Fits a text label to its caption and paints it. A change of caption, font, AutoSize or word wrap
 * ends in AdjustBounds, which measures only when AutoSize is on and wrapping is off.
 */
#include "ui/window/Label.h"

#include "ui/window/Canvas.h"
#include "ui/window/TextMetrics.h"

namespace ui {

Label::Label(Component* owner) : GraphicControl(owner) {
  SetParentColor(true);
  SetBounds(0, 0, 65, 17);
  AdjustBounds();
}

void Label::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  AdjustBounds();
}

void Label::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  AdjustBounds();
  // Turning wrapping on leaves the bounds alone, so the repaint has to be asked for here.
  Invalidate();
}

void Label::AdjustBounds() {
  if (!FAutoSize || FWordWrap) return;
  // An empty caption keeps the height of one line.
  const TextView measured = Caption().empty() ? TextView(u" ") : TextView(Caption());
  Size extent = CurrentTextMetrics().TextExtent(GetFont(), measured);
  // The blank was measured for its height only.
  if (Caption().empty()) extent.Width = 0;
  SetBounds(Left(), Top(), extent.Width, extent.Height);
}

void Label::Paint(Canvas& canvas) {
  canvas.FillRect(ClientRect(), Color());
  Rect r = ClientRect();
  uint32_t flags = dtLeft | dtNoPrefix | dtExpandTabs;
  if (FWordWrap) flags |= dtWordBreak;
  canvas.RenderText(Caption(), r, flags, GetFont());
}

}  // namespace ui
