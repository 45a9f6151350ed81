#pragma once
// The windowed container every in-house panel starts from: it paints
// double-buffered through the view (the background is never erased on
// screen), fills itself with its colour by default, and can hold children.
// User-interface thread only.
#include "ui/window/core/Control.h"

namespace ui {

class CustomPanel : public Control {
 public:
  explicit CustomPanel(Component* owner) : Control(owner, true) {}
  void Paint(Canvas& canvas) override;
};

}  // namespace ui
