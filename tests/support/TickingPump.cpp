#include "support/TickingPump.h"

#include "foundation/runtime/ProcessMessagesThrottled.h"

namespace testsupport {

struct TickingPump::TInstalled {
  TickingMachine machine;
  platform::ScopedMachine machineScope{machine};
  platform::FakeMessagePump pump;
  platform::ScopedMessagePump pumpScope{pump};
};

TickingPump::TickingPump(uint64_t step, uint64_t quietStart) : FInstalled(std::make_unique<TInstalled>()) {
  FInstalled->machine.ticking.step = step;
  InitProcessMessagesThrottled();
  FInstalled->machine.ticking.Advance(quietStart);
}

TickingPump::~TickingPump() {
  FInstalled.reset();
  InitProcessMessagesThrottled();
}

TickingMachine& TickingPump::machine() { return FInstalled->machine; }

platform::FakeMessagePump& TickingPump::pump() { return FInstalled->pump; }

}  // namespace testsupport
