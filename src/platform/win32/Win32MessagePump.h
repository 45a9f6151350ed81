#pragma once
// The plain Win32 pump of the calling thread's message queue, for a window
// layer that has no application object of its own to install.
#include "platform/MessagePump.h"

namespace platform {

class Win32MessagePump : public MessagePump {
 public:
  // `mainWindow` is the main form's HWND, or nullptr for none.
  explicit Win32MessagePump(void* mainWindow = nullptr) : mainWindow_(mainWindow) {}
  void SetMainWindow(void* mainWindow) { mainWindow_ = mainWindow; }

  void ProcessMessages() override;
  void RepaintMainForm() override;

 private:
  void* mainWindow_;
};

}  // namespace platform
