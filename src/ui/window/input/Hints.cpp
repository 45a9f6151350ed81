/*
 * Two timers drive the hint: a new hover arms the first, its tick shows the text and arms the
 * second, and Hide stops both.
 */
#include "ui/window/input/Hints.h"

#include "ui/window/core/Control.h"

namespace ui {

HintController& HintController::Instance() {
  static HintController controller;
  return controller;
}

HintController::HintController() : FShowTimer(nullptr, kShowPause, false), FHideTimer(nullptr, kHidePause, false) {
  FShowTimer.OnTimer = [this](Timer&) { Show(); };
  FHideTimer.OnTimer = [this](Timer&) { Hide(); };
}

HintWindow* HintController::SetWindow(HintWindow* window) {
  // Hidden before the swap, so that the window that shows the hint is the one told to remove it.
  Hide();
  FControl = nullptr;
  HintWindow* previous = FWindow;
  FWindow = window;
  return previous;
}

void HintController::HoverChanged(Control* control) {
  // FControl outlives the hide timer's tick, so a hint that timed out does not return while the
  // same control is reported.
  if (control == FControl) return;
  Hide();
  FControl = control != nullptr && control->ShowHint() && !control->Hint().empty() ? control : nullptr;
  if (FControl != nullptr) FShowTimer.SetEnabled(true);
}

void HintController::Cancel() {
  Hide();
  FControl = nullptr;
}

void HintController::Show() {
  FShowTimer.SetEnabled(false);
  if (FControl == nullptr) return;
  FShown = true;
  if (FWindow != nullptr) FWindow->ShowHint(FControl->Hint());
  FHideTimer.SetEnabled(true);
}

void HintController::Hide() {
  FShowTimer.SetEnabled(false);
  FHideTimer.SetEnabled(false);
  if (!FShown) return;
  FShown = false;
  if (FWindow != nullptr) FWindow->HideHint();
}

}  // namespace ui
