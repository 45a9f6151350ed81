#pragma once
#include "platform/Clock.h"

namespace platform {

// Time moves only when a test advances it or the code sleeps.
class FakeClock : public Clock {
 public:
  uint64_t TickCount64() override { return now_; }
  void Sleep(uint32_t milliseconds) override { now_ += milliseconds; }
  void Advance(uint64_t milliseconds) { now_ += milliseconds; }
  void Set(uint64_t milliseconds) { now_ = milliseconds; }

 private:
  uint64_t now_ = 1'000'000;
};

}  // namespace platform
