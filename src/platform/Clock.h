#pragma once
#include <cstdint>

namespace platform {

// Implementations are safe across threads.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t TickCount64() = 0;  // milliseconds since start-up
  virtual void Sleep(uint32_t milliseconds) = 0;
  // The current time as a FILETIME value: 100 ns steps since 1601-01-01 UTC.
  virtual int64_t FileTimeNow() = 0;
};

}  // namespace platform
