#pragma once
// A new control of type T placed in `parent`, which owns it. User-interface
// thread only.
#include "ui/window/core/Control.h"

template <typename T>
T* NewChild(ui::Control* parent) {
  T* control = new T(parent);
  control->SetParent(parent);
  return control;
}
