/*
 * Fits a label to its caption and paints it. Changes of caption, font, wrapping and auto size lead
 * to AdjustBounds, which measures through the shared text metrics and sets the bounds; alignment
 * alone only repaints.
 */
#include "ui/window/widgets/Label.h"

#include "ui/window/paint/Canvas.h"
#include "ui/window/text/TextMetrics.h"

namespace ui {

Label::Label(Component* owner) : GraphicControl(owner) {
  SetParentColor(true);
  SetBounds(0, 0, 65, 17);
  // Shrinks the starting 65 by 17 to fit the still empty caption.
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
  // The line breaks may change while the bounds stay the same, or auto size may be off, so the
  // repaint is asked for here.
  Invalidate();
}

void Label::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

Size Label::MeasureText(TextView text, int32_t wrapWidth) const {
  return CurrentTextMetrics().TextBlockExtent(GetFont(), text, wrapWidth, wrapWidth > 0);
}

void Label::AdjustBounds() {
  if (!FAutoSize) return;
  Size extent = FWordWrap ? MeasureText(Caption(), Width()) : MeasureText(Caption(), 0);
  // An empty caption keeps the height of one line, and a wrapped one its width.
  if (Caption().empty() && !FWordWrap) extent.Width = 0;
  // Without this an empty caption would shrink the label to no width, and the next caption would
  // have nothing to wrap at, since a width of 0 turns wrapping off.
  if (FWordWrap && Caption().empty()) extent.Width = Width();
  // A right-aligned label keeps its right edge.
  const int32_t left = FAlignment == taRightJustify ? Left() + Width() - extent.Width : Left();
  // With left 100 and width 50, a right-aligned caption 30 wide moves left to 120, and the right
  // edge stays at 150.
  SetBounds(left, Top(), extent.Width, extent.Height);
}

void Label::Paint(Canvas& canvas) {
  canvas.FillRect(ClientRect(), Color());
  Rect r = ClientRect();
  // Without dtNoPrefix an ampersand in the caption would be taken as an accelerator mark and not
  // shown.
  uint32_t flags = dtNoPrefix | dtExpandTabs;
  if (FAlignment == taRightJustify) flags |= dtRight;
  if (FAlignment == taCenter) flags |= dtCenter;
  if (FWordWrap) flags |= dtWordBreak;
  canvas.RenderText(Caption(), r, flags, GetFont());
}

}  // namespace ui
