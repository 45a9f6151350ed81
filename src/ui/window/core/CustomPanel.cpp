/*
 * Fills the whole client area with the control's current colour on each paint.
 */
#include "ui/window/core/CustomPanel.h"

#include "ui/window/paint/Canvas.h"

namespace ui {

void CustomPanel::Paint(Canvas& canvas) { canvas.FillRect(ClientRect(), Color()); }

}  // namespace ui
