#pragma once
// Moving the borderless window by its title bar with any mouse button. A
// press starts following the pointer; once the pointer has gone further from
// the press than the system's drag distance, the window follows the pointer's
// way from the press. Short of that the press stays a click of the control
// pressed (the logo's, the summary's menu). The release of the pressing
// button (or its absence from a move) or a lost capture ends it. Screen
// coordinates throughout.
// Keeps state; user-interface thread only.
#include <cstdint>
#include <optional>

#include "ui/window/core/Control.h"
#include "ui/window/core/Geometry.h"

// How far the pointer may move either way from a press, across and down,
// before the press becomes a drag (the system's drag rectangle).
struct TDragDistance {
  int32_t X = 4;
  int32_t Y = 4;
};

enum class TDragRelease : uint8_t {
  NotOurs,  // no press followed, or another button's release
  Click,    // the press ends where it started: its click stands
  Dragged,  // the release ends a drag: it belongs to the drag alone
};

class TTitleBarDrag {
 public:
  // A press of `button` at `pointer` on a window whose top-left corner is at
  // `window`. A maximised window stays where it is, and a press during another
  // is not followed. Answers whether the press is followed.
  bool Press(ui::MouseButton button, ui::Point pointer, ui::Point window, TDragDistance distance, bool maximised);
  // The pointer moved to `pointer` with `buttons` (ssLeft, ssRight, ssMiddle)
  // held: the window's new top-left corner while it is being dragged, else
  // nothing. Without the pressing button the press is over: its release went
  // elsewhere.
  std::optional<ui::Point> Move(ui::Point pointer, ui::ShiftState buttons);
  TDragRelease Release(ui::MouseButton button);
  // Another window took the mouse: the window stays where the drag left it.
  void CaptureLost();

  bool Following() const { return FFollowing; }
  bool Dragging() const { return FDragging; }

 private:
  bool FFollowing = false;
  bool FDragging = false;
  ui::MouseButton FButton = ui::MouseButton::Left;
  ui::Point FPressAt;
  ui::Point FWindowAt;
  TDragDistance FDistance;
};
