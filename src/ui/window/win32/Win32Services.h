#pragma once
// The layer's Windows services beyond the views: menu tracking, modal runs,
// the clipboard, the save dialog and taskbar progress. Made by the
// application, which installs them for its lifetime; the thread joins the
// single-threaded COM apartment that the shell's objects need.
// User-interface thread only.
#include <memory>

#include "platform/win32/ScopedHandles.h"

#include "ui/window/dialogs/ModalLoop.h"
#include "ui/window/dialogs/SaveDialog.h"
#include "ui/window/menus/MenuTracker.h"
#include "ui/window/shell/Clipboard.h"
#include "ui/window/shell/TaskbarProgress.h"

namespace ui::win32 {

class Win32MenuTracker;
class Win32ModalLoop;
class Win32Clipboard;
class Win32FileDialogs;
class Win32TaskbarFactory;

class Win32Services {
 public:
  Win32Services();
  ~Win32Services();
  Win32Services(const Win32Services&) = delete;
  Win32Services& operator=(const Win32Services&) = delete;

 private:
  platform::ComScope FCom;  // first made, last ended
  std::unique_ptr<Win32MenuTracker> FMenuTracker;
  std::unique_ptr<Win32ModalLoop> FModalLoop;
  std::unique_ptr<Win32Clipboard> FClipboard;
  std::unique_ptr<Win32FileDialogs> FFileDialogs;
  std::unique_ptr<Win32TaskbarFactory> FTaskbars;
  MenuTracker* FPreviousMenuTracker = nullptr;
  ModalLoop* FPreviousModalLoop = nullptr;
  Clipboard* FPreviousClipboard = nullptr;
  FileDialogs* FPreviousFileDialogs = nullptr;
  TaskbarFactory* FPreviousTaskbars = nullptr;
};

}  // namespace ui::win32
