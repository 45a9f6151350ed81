#pragma once
// The order in which Tab walks through the controls of one area: the tab
// stops that can take the focus, in reading order (rows from the top, each row from
// the left). A row is every control whose vertical middle lies within the
// first control's height. Pure: the controls are only read.
#include <vector>

#include "ui/window/core/Control.h"

namespace ui {

// The focusable controls inside `root` (itself excluded), in reading order.
std::vector<Control*> FocusOrder(Control& root);
// The control after (or before) `current` in `order`, round; the first (or
// last) when `current` is not in it; nullptr when `order` is empty.
Control* NextInFocusOrder(const std::vector<Control*>& order, const Control* current, bool forward);

}  // namespace ui
