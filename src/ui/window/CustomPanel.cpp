/*
 * Fills the panel's whole client rectangle with its own colour.
 */
#include "ui/window/CustomPanel.h"

#include "ui/window/Canvas.h"

namespace ui {

void CustomPanel::Paint(Canvas& canvas) { canvas.FillRect(ClientRect(), Color()); }

}  // namespace ui
