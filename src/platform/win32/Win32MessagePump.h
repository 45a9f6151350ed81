#pragma once
// The plain Win32 pump of the calling thread's message queue, used only by the
// thread that owns the main window. A window layer with an application object
// of its own derives from it to see each message before it is dispatched.
#include <windows.h>

#include "platform/MessagePump.h"

namespace platform {

class Win32MessagePump : public MessagePump {
 public:
  // `mainWindow` is the main form's HWND, or nullptr for none.
  explicit Win32MessagePump(void* mainWindow = nullptr) : FMainWindow(mainWindow) {}
  void SetMainWindow(void* mainWindow) { FMainWindow = mainWindow; }

  void ProcessMessages() override;
  void RepaintMainForm() override;
  bool Terminating() override { return FQuitSeen; }
  // Translates and dispatches `msg` unless PreDispatch keeps it.
  void Dispatch(const MSG& msg);

 protected:
  // Answers false to keep a message from its window.
  virtual bool PreDispatch(const MSG& msg) { return true; }

 private:
  void* FMainWindow;
  bool FQuitSeen = false;
};

}  // namespace platform
