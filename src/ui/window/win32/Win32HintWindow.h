#pragma once
// The platform's tooltip window showing the layer's hints at the mouse, one
// for the process, lines broken at the text's line breaks.
// User-interface thread only.
#include "ui/window/input/Hints.h"
#include "ui/window/win32/Win32Gdi.h"

#include <commctrl.h>

namespace ui::win32 {

class Win32HintWindow : public HintWindow {
 public:
  Win32HintWindow();
  ~Win32HintWindow() override;
  Win32HintWindow(const Win32HintWindow&) = delete;
  Win32HintWindow& operator=(const Win32HintWindow&) = delete;

  void ShowHint(const Text& text) override;
  void HideHint() override;

 private:
  HWND Window();
  TOOLINFOW Tool();

  HWND FWindow = nullptr;
  Text FText;
};

}  // namespace ui::win32
