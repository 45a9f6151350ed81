#pragma once
// Paints one item of a pop-up menu in a style's colours: the highlight behind
// the item under the mouse, the caption at the left, the shortcut right-aligned,
// a separator as a thin line across.
#include "ui/window/Canvas.h"
#include "ui/window/Style.h"

namespace ui {

class MenuItem;

void PaintMenuItem(Canvas& canvas, const MenuItem& item, const Rect& box, bool selected, const Font& font,
                   const StyleColors& colors);

}  // namespace ui
