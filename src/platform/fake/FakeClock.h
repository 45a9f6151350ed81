#pragma once
#include "platform/Clock.h"

namespace platform {

// Time moves only when a test advances it or the code sleeps. Not safe across threads.
class FakeClock : public Clock {
 public:
  uint64_t TickCount64() override { return FNow; }
  void Sleep(uint32_t milliseconds) override { FNow += milliseconds; }
  void Advance(uint64_t milliseconds) { FNow += milliseconds; }
  void Set(uint64_t milliseconds) { FNow = milliseconds; }
  // Noon of 15 June 2024 until a test sets another day; ticks do not move it.
  double LocalNow() override { return FLocalNow; }
  void SetLocalNow(double days) { FLocalNow = days; }

 private:
  uint64_t FNow = 1'000'000;
  double FLocalNow = static_cast<double>(DayNumberOfDate(2024, 6, 15)) + 0.5;
};

}  // namespace platform
