#pragma once
// The system's save dialog (the common file dialog), owned by the active
// window. It leaves the program's current folder as it was.
// User-interface thread only.
#include "ui/window/dialogs/SaveDialog.h"

namespace ui::win32 {

class Win32FileDialogs : public FileDialogs {
 public:
  bool ExecuteSave(SaveDialog& dialog) override;
};

}  // namespace ui::win32
