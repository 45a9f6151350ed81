#pragma once
// Modal forms on Windows: the form's window is sized to its client area and
// centred, given a dark title bar in the dark style, and pumped for while the
// thread's other top-level windows stay disabled. User-interface thread only.
#include "ui/window/dialogs/ModalLoop.h"

namespace ui::win32 {

class Win32ModalLoop : public ModalLoop {
 public:
  Rect WorkArea() override;
  int32_t PixelsPerInch() override;
  void Run(Form& form, Size clientSize, const Rect& area, const std::function<bool()>& done) override;
};

}  // namespace ui::win32
