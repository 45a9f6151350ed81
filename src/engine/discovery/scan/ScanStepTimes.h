#pragma once
// Each step's time goes to the debugger's output: where a scan spends it on a
// user's machine, read with a debug viewer. A step that fails says nothing.
#include "foundation/text/Text.h"
#include "platform/Machine.h"

template <class TRun>
void RunTimedScanStep(TextView name, TRun&& run) {
  platform::Machine& machine = platform::Current();
  const uint64_t start = machine.clock().TickCount64();
  run();
  const uint64_t ms = machine.clock().TickCount64() - start;
  machine.debugger().Output(u"scan: " + Text(name) + u" " + IntToStr(static_cast<int64_t>(ms)) + u" ms");
}
