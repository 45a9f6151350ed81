#pragma once
// The mark of the control that has the keyboard: a dotted frame in the
// control's text colour, so that it shows in the light and the dark scheme.
#include "ui/window/paint/Color.h"
#include "ui/window/paint/Canvas.h"

// A one-pixel dotted frame just inside `rect`.
void PaintFocusFrame(ui::Canvas& canvas, const ui::Rect& rect, TColor color);
