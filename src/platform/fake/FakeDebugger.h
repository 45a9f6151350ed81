#pragma once
#include "platform/Debugger.h"

namespace platform {

// No debugger unless a test attaches one. Not safe across threads.
class FakeDebugger : public Debugger {
 public:
  bool IsAttached() override { return FAttached; }
  void SetAttached(bool attached) { FAttached = attached; }

 private:
  bool FAttached = false;
};

}  // namespace platform
