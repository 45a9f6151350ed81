#pragma once
// A fake machine whose time passes by `step` milliseconds at every reading, so
// that waiting and throttled loops make progress without real time passing.
#include <cstdint>

#include "platform/fake/FakeMachine.h"

namespace testsupport {

// Not thread-safe: read from the test's own thread only, like the fake clock.
class TickingClock : public platform::FakeClock {
 public:
  uint64_t TickCount64() override {
    Advance(step);
    return FakeClock::TickCount64();
  }
  uint64_t step = 0;
};

// Thread-safety as its clock.
class TickingMachine : public platform::FakeMachine {
 public:
  platform::Clock& clock() override { return ticking; }
  TickingClock ticking;
};

}  // namespace testsupport
