#pragma once
// A ticking machine and a fake message pump, both installed, with the
// throttled pump started afresh on them and time moved past its quiet start:
// the setting for tests of what message handlers do inside a pumping loop.
// On leaving, the throttled pump starts afresh on the machine before it.
#include <cstdint>
#include <memory>

#include "platform/fake/FakeMessagePump.h"
#include "support/TickingMachine.h"

namespace testsupport {

// Not thread-safe: the test's own thread only, like the fake clock.
class TickingPump {
 public:
  // `step`: milliseconds the time moves at each reading (so that each
  // throttled call pumps); `quietStart`: how far time is moved on at once.
  TickingPump(uint64_t step, uint64_t quietStart);
  ~TickingPump();
  TickingPump(const TickingPump&) = delete;
  TickingPump& operator=(const TickingPump&) = delete;

  TickingMachine& machine();
  platform::FakeMessagePump& pump();

 private:
  struct TInstalled;
  std::unique_ptr<TInstalled> FInstalled;
};

}  // namespace testsupport
