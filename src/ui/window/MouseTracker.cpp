#include "ui/window/MouseTracker.h"

#include "ui/window/Control.h"

namespace ui {

MouseTracker& MouseTracker::Instance() {
  static MouseTracker tracker;
  return tracker;
}

void MouseTracker::MoveTo(Control* target) {
  if (target == FHovered) return;
  Control* left = FHovered;
  FHovered = target;
  if (left != nullptr) left->MouseLeave();
  // A leave handler may have moved the mouse on again.
  if (target != nullptr && FHovered == target) target->MouseEnter();
}

void MouseTracker::Forget(Control* control) {
  if (FHovered == control) FHovered = nullptr;
}

}  // namespace ui
