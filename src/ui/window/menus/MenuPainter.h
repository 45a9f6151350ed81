#pragma once
// Paints one item of a pop-up menu in a style's colours: the highlight behind
// the item under the mouse, the caption at the left, the shortcut right-aligned,
// a separator as a thin line across; and the frame the system keeps around
// the items.
#include "ui/window/menus/MenuLayout.h"
#include "ui/window/paint/Canvas.h"
#include "ui/window/paint/Style.h"

namespace ui {

class MenuItem;

void PaintMenuItem(Canvas& canvas, const MenuItem& item, const Rect& box, bool selected, const Font& font,
                   const StyleColors& colors, const MenuGeometry& geometry);
// The band `thickness` pixels wide inside `outer` that a menu window keeps
// for its frame: a one-pixel outline in the style's frame colour, the rest
// of the band in its face, so that no system colour shows around the items.
void PaintMenuFrame(Canvas& canvas, const Rect& outer, int32_t thickness, const StyleColors& colors);

}  // namespace ui
