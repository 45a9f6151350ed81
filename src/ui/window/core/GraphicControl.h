#pragma once
// A control without a window of its own, painted by its windowed parent.
// User-interface thread only.
#include "ui/window/core/Control.h"

namespace ui {

class GraphicControl : public Control {
 public:
  explicit GraphicControl(Component* owner) : Control(owner, false) {}
};

}  // namespace ui
