/*
 * Creates the Windows versions of the layer's services and installs them for as long as this
 * object lives. The constructor keeps what each setter returns, and the destructor hands it back.
 * Objects whose lifetimes overlap must therefore end in the reverse order of their creation.
 */
#include "ui/window/win32/Win32Services.h"

#include "ui/window/win32/Win32Clipboard.h"
#include "ui/window/win32/Win32FileDialogs.h"
#include "ui/window/win32/Win32MenuTracker.h"
#include "ui/window/win32/Win32ModalLoop.h"
#include "ui/window/win32/Win32Taskbar.h"

namespace ui::win32 {

Win32Services::Win32Services()
    // A thread already in another apartment keeps it; the shell objects cope.
    : FMenuTracker(std::make_unique<Win32MenuTracker>()),
      FModalLoop(std::make_unique<Win32ModalLoop>()),
      FClipboard(std::make_unique<Win32Clipboard>()),
      FFileDialogs(std::make_unique<Win32FileDialogs>()),
      FTaskbars(std::make_unique<Win32TaskbarFactory>()) {
  FPreviousMenuTracker = SetMenuTracker(FMenuTracker.get());
  FPreviousModalLoop = SetModalLoop(FModalLoop.get());
  FPreviousClipboard = SetClipboard(FClipboard.get());
  FPreviousFileDialogs = SetFileDialogs(FFileDialogs.get());
  FPreviousTaskbars = SetTaskbarFactory(FTaskbars.get());
}

Win32Services::~Win32Services() {
  // All the setters run before the first reset, so that no service is destroyed while it is still
  // installed.
  SetTaskbarFactory(FPreviousTaskbars);
  SetFileDialogs(FPreviousFileDialogs);
  SetClipboard(FPreviousClipboard);
  SetModalLoop(FPreviousModalLoop);
  SetMenuTracker(FPreviousMenuTracker);
  FTaskbars.reset();
  FFileDialogs.reset();
  FClipboard.reset();
  FModalLoop.reset();
  FMenuTracker.reset();
}

}  // namespace ui::win32
