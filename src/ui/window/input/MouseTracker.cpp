/*
 * One pointer to the hovered control is kept for the whole program, and each change goes to the
 * hints before the leave and enter handlers.
 */
#include "ui/window/input/MouseTracker.h"

#include "ui/window/core/Control.h"
#include "ui/window/input/Hints.h"

namespace ui {

MouseTracker& MouseTracker::Instance() {
  static MouseTracker tracker;
  return tracker;
}

void MouseTracker::MoveTo(Control* target) {
  if (target == FHovered) return;
  Control* left = FHovered;
  // Stored before the handlers run, so a nested MoveTo starts from the new state.
  FHovered = target;
  HintController::Instance().HoverChanged(target);
  if (left != nullptr) left->MouseLeave();
  // A leave handler may have moved the mouse on again.
  if (target != nullptr && FHovered == target) target->MouseEnter();
}

void MouseTracker::Forget(Control* control) {
  if (FHovered != control) return;
  FHovered = nullptr;
  HintController::Instance().HoverChanged(nullptr);
}

}  // namespace ui
