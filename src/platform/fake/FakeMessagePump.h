#pragma once
#include <functional>

#include "platform/MessagePump.h"

namespace platform {

// Counts what was asked of it; `onProcess` runs inside each ProcessMessages,
// so a test can act as a message handler (re-enter, throw, let time pass).
// Not safe across threads.
class FakeMessagePump : public MessagePump {
 public:
  void ProcessMessages() override {
    ++processCalls;
    if (onProcess) onProcess();
  }
  void RepaintMainForm() override { ++repaintCalls; }
  bool Terminating() override { return terminating; }

  int processCalls = 0;
  int repaintCalls = 0;
  bool terminating = false;
  std::function<void()> onProcess;
};

// Installs a pump for the lifetime of a scope, restoring the previous one.
class ScopedMessagePump {
 public:
  explicit ScopedMessagePump(MessagePump& pump) : FPrevious(SetMessagePump(&pump)) {}
  ~ScopedMessagePump() { SetMessagePump(FPrevious); }
  ScopedMessagePump(const ScopedMessagePump&) = delete;
  ScopedMessagePump& operator=(const ScopedMessagePump&) = delete;

 private:
  MessagePump* FPrevious;
};

}  // namespace platform
