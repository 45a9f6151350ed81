/*
 * Follows one press at a time through Press, any number of Move calls, and Release or CaptureLost.
 * It only computes positions; moving the window is the caller's part.
 */
#include "ui/mainwindow/TitleBarDrag.h"

#include <cstdlib>

bool TTitleBarDrag::Press(ui::MouseButton button, ui::Point pointer, ui::Point window, TDragDistance distance,
                          bool maximised) {
  if (FFollowing || maximised) return false;
  FFollowing = true;
  FDragging = false;
  FButton = button;
  FPressAt = pointer;
  FWindowAt = window;
  FDistance = distance;
  return true;
}

namespace {

ui::ShiftState HeldFlag(ui::MouseButton button) {
  switch (button) {
    case ui::MouseButton::Left: return ui::ssLeft;
    case ui::MouseButton::Right: return ui::ssRight;
    case ui::MouseButton::Middle: return ui::ssMiddle;
  }
  return 0;
}

}  // namespace

// The way is measured from the press, not from the last move, so skipped moves add no error:
// pressed at (100, 20) with the window at (50, 10), a pointer at (110, 22) gives (60, 12).
std::optional<ui::Point> TTitleBarDrag::Move(ui::Point pointer, ui::ShiftState buttons) {
  if (!FFollowing) return std::nullopt;
  if ((buttons & HeldFlag(FButton)) == 0) {
    CaptureLost();
    return std::nullopt;
  }
  const int32_t dx = pointer.X - FPressAt.X;
  const int32_t dy = pointer.Y - FPressAt.Y;
  // Once begun, the drag follows the pointer back near the press too.
  if (!FDragging && std::abs(dx) <= FDistance.X && std::abs(dy) <= FDistance.Y) return std::nullopt;
  FDragging = true;
  return ui::Point{FWindowAt.X + dx, FWindowAt.Y + dy};
}

TDragRelease TTitleBarDrag::Release(ui::MouseButton button) {
  if (!FFollowing || button != FButton) return TDragRelease::NotOurs;
  // Read before the flags are cleared, or each release would count as a click.
  const bool dragged = FDragging;
  FFollowing = FDragging = false;
  return dragged ? TDragRelease::Dragged : TDragRelease::Click;
}

void TTitleBarDrag::CaptureLost() { FFollowing = FDragging = false; }
