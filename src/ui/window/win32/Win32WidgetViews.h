#pragma once
// Views over the platform's own controls for the layer's widgets (edits,
// memos, list boxes, drop-down lists, track bars); nullptr for any other
// control, which gets the layer's own window.
#include <memory>

#include "ui/window/core/ControlView.h"

namespace ui::win32 {

std::unique_ptr<ControlView> CreateWidgetView(Control& control);

}  // namespace ui::win32
