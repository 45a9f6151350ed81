#pragma once
// Holds a control's realignment while a layout moves its children; the
// realignments they ask for run once when the guard ends.
#include "ui/window/core/Control.h"

namespace ui {

class AlignGuard {
 public:
  explicit AlignGuard(Control& control) : FControl(control) { FControl.DisableAlign(); }
  ~AlignGuard() { FControl.EnableAlign(); }
  AlignGuard(const AlignGuard&) = delete;
  AlignGuard& operator=(const AlignGuard&) = delete;

 private:
  Control& FControl;
};

}  // namespace ui
