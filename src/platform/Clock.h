#pragma once
#include <cstdint>

namespace platform {

// Implementations are safe across threads.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t TickCount64() = 0;  // milliseconds since start-up
  virtual void Sleep(uint32_t milliseconds) = 0;
};

}  // namespace platform
