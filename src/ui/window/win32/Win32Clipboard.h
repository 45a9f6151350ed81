#pragma once
// The system clipboard's Unicode text. It opens the clipboard for a window of
// its own (an owner is needed to put data on it) and tries a few times while
// another program holds it. User-interface thread only.
#include "ui/window/shell/Clipboard.h"
#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

class Win32Clipboard : public Clipboard {
 public:
  Win32Clipboard();
  ~Win32Clipboard() override;
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  bool SetAsText(TextView text) override;
  std::optional<Text> AsText() override;

 private:
  bool Open();

  HWND FOwner = nullptr;
};

}  // namespace ui::win32
