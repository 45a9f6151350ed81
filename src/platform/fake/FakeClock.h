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
  // Local time is UTC plus the offset a test sets (none until then).
  bool FileTimeToLocal(uint64_t fileTime, double& local) override {
    if (fileTime > kLargestFileTime) return false;
    local = static_cast<double>(fileTime) / kFileTimeUnitsPerDay - kDaysFrom1601To1899 + FUtcOffsetMinutes / 1440.0;
    return true;
  }
  void SetUtcOffsetMinutes(int32_t minutes) { FUtcOffsetMinutes = minutes; }

 private:
  uint64_t FNow = 1'000'000;
  int32_t FUtcOffsetMinutes = 0;
  double FLocalNow = static_cast<double>(DayNumberOfDate(2024, 6, 15)) + 0.5;
};

}  // namespace platform
