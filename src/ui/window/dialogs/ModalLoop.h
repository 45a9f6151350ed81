#pragma once
// Runs a form modally: the Windows half shows it centred, keeps the program's
// other windows disabled and pumps messages until the form is done. Natively
// none is installed unless a test installs its own to answer dialogs.
#include <cstdint>
#include <functional>

#include "ui/window/core/Geometry.h"

namespace ui {

class Form;

class ModalLoop {
 public:
  virtual ~ModalLoop() = default;
  // The screen area that a dialog without an owner is centred in.
  virtual Rect WorkArea() = 0;
  // The density of the screen such a dialog comes up on.
  virtual int32_t PixelsPerInch() = 0;
  // Shows `form` with a client area of `clientSize` centred in `area` and
  // pumps until `done` holds; the form is hidden again when it returns.
  virtual void Run(Form& form, Size clientSize, const Rect& area, const std::function<bool()>& done) = 0;
};

ModalLoop* CurrentModalLoop();
// Installs `loop` (not owned) and answers the previous one.
ModalLoop* SetModalLoop(ModalLoop* loop);

}  // namespace ui
