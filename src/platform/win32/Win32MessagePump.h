#pragma once
// The plain Win32 pump of the calling thread's message queue, for a window
// layer that has no application object of its own to install. Used only by the
// thread that owns the main window.
#include "platform/MessagePump.h"

namespace platform {

class Win32MessagePump : public MessagePump {
 public:
  // `mainWindow` is the main form's HWND, or nullptr for none.
  explicit Win32MessagePump(void* mainWindow = nullptr) : FMainWindow(mainWindow) {}
  void SetMainWindow(void* mainWindow) { FMainWindow = mainWindow; }

  void ProcessMessages() override;
  void RepaintMainForm() override;

 private:
  void* FMainWindow;
};

}  // namespace platform
