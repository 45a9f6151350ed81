#include "foundation/runtime/ProcessMessagesThrottled.h"

#include <algorithm>
#include <thread>

#include "foundation/runtime/ProcessMessagesThrottledState.h"
#include "platform/Machine.h"
#include "platform/MessagePump.h"

std::atomic<uint64_t> GLOB_ProcessMessages_StartTick{0};
std::atomic<bool> GLOB_ProcessMessages_Busy{false};
std::atomic<uint64_t> GLOB_ProcessMessages_LastCallTick{0};
std::atomic<uint64_t> GLOB_ProcessMessages_MainBusyTick{0};
std::atomic<uint64_t> GLOB_ProcessMessages_OtherBusyTick{0};
std::atomic<uint64_t> GLOB_ProcessMessages_LastPumpTick{0};
std::atomic<uint64_t> GLOB_ProcessMessages_LastYieldTick{0};

namespace {

constexpr uint64_t kPumpInterval = 200;
constexpr uint64_t kYieldInterval = 200;
constexpr uint64_t kQuietAfterStart = 1000;
constexpr uint64_t kBusyTimeout = 1000;

std::thread::id g_mainThread;
TWaitWorkScope* g_waitWorkScope = nullptr;

uint64_t Now() { return platform::Current().clock().TickCount64(); }
void Sleep(uint32_t ms) { platform::Current().clock().Sleep(ms); }

// Puts a guard back on every way out, exceptions included.
template <typename T>
class Restore {
 public:
  Restore(std::atomic<T>& guard, T value) : FGuard(guard), FValue(value) {}
  ~Restore() { FGuard = FValue; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  std::atomic<T>& FGuard;
  T FValue;
};

// The third stage: pumps on the main thread, yields on the others.
void ProcessMessagesThrottled_Run(TextView callerTag, bool otherThread, bool force, uint64_t now) {
  if (otherThread) {
    Restore<uint64_t> busy(GLOB_ProcessMessages_OtherBusyTick, 0);
    const uint64_t last = GLOB_ProcessMessages_LastYieldTick;
    if (!force && last != 0 && now - last <= kYieldInterval) return;
    GLOB_ProcessMessages_LastYieldTick = now;
    Sleep(0);
    return;
  }
  Restore<uint64_t> busy(GLOB_ProcessMessages_MainBusyTick, 0);
  const uint64_t last = GLOB_ProcessMessages_LastPumpTick;
  const uint64_t elapsed = last == 0 ? kPumpInterval : now - last;
  if (!force && elapsed < kPumpInterval) return;
  GLOB_ProcessMessages_LastPumpTick = now;
  if (platform::MessagePump* pump = platform::CurrentMessagePump()) {
    try {
      pump->ProcessMessages();
      pump->RepaintMainForm();
      pump->ProcessMessages();
    } catch (...) {
      // A failing handler must not end the loop that pumped.
    }
  }
  GLOB_ProcessMessages_LastPumpTick = Now();
}

// One slice of a wait: the scope's work until the slice ends, then sleep for
// what is left of it. No slice reaches past the wait's end: a piece of work
// that ran over its slice shortens the slices after it.
void WorkSlice(TWaitWorkScope& scope, uint32_t slice, uint64_t waitEnd) {
  const uint64_t until = std::min(Now() + slice, waitEnd);
  scope.Work(until);
  const uint64_t now = Now();
  Sleep(now < until ? static_cast<uint32_t>(until - now) : 0);
}

}  // namespace

// Made on another thread, a scope stays out of the chain: the main thread's
// waits would otherwise run that thread's work, and the chain is unguarded.
TWaitWorkScope::TWaitWorkScope(TWaitWork work)
    : FWork(std::move(work)), FOuter(nullptr), FChained(OnMainThread()) {
  if (!FChained) return;
  FOuter = g_waitWorkScope;
  g_waitWorkScope = this;
}

TWaitWorkScope::~TWaitWorkScope() {
  if (FChained) g_waitWorkScope = FOuter;
}

TWaitWorkScope* TWaitWorkScope::Current() {
  TWaitWorkScope* scope = g_waitWorkScope;
  while (scope != nullptr && !scope->FWork) scope = scope->FOuter;
  return scope;
}

void TWaitWorkScope::Work(uint64_t untilTick) {
  if (!FWork) return;
  bool left = false;
  try {
    left = FWork(untilTick);
  } catch (...) {
    // Whoever needed the work's results does without them.
  }
  if (!left) FWork = nullptr;
}

bool OnMainThread() { return std::this_thread::get_id() == g_mainThread; }

void InitProcessMessagesThrottled() {
  g_mainThread = std::this_thread::get_id();
  GLOB_ProcessMessages_Busy = false;
  GLOB_ProcessMessages_LastCallTick = 0;
  GLOB_ProcessMessages_MainBusyTick = 0;
  GLOB_ProcessMessages_OtherBusyTick = 0;
  GLOB_ProcessMessages_LastPumpTick = 0;
  GLOB_ProcessMessages_LastYieldTick = 0;
  GLOB_ProcessMessages_StartTick = Now();
}

void ProcessMessagesThrottled(TextView callerTag, bool force) {
  if (GLOB_ProcessMessages_StartTick == 0) return;
  if (GLOB_ProcessMessages_Busy && !force) return;
  // Hot loops call at every step: the early answer writes no shared state.
  const uint64_t now = Now();
  const uint64_t last = GLOB_ProcessMessages_LastCallTick;
  if (!force && last > 10 && now - last < kPumpInterval) return;
  // A forced call inside a pump must not clear the outer pump's flag.
  Restore<bool> busy(GLOB_ProcessMessages_Busy, GLOB_ProcessMessages_Busy.load());
  GLOB_ProcessMessages_Busy = true;
  GLOB_ProcessMessages_LastCallTick = now;
  ProcessMessagesThrottled_Check(callerTag, force, now);
}

void ProcessMessagesThrottled_Check(TextView callerTag, bool force, uint64_t now) {
  const uint64_t start = GLOB_ProcessMessages_StartTick;
  if (start < 10) return;
  if (!force && now - start < kQuietAfterStart) return;
  if (OnMainThread()) {
    const uint64_t busy = GLOB_ProcessMessages_MainBusyTick;
    if (busy != 0 && now - busy < kBusyTimeout) return;
    GLOB_ProcessMessages_MainBusyTick = now;
    ProcessMessagesThrottled_Run(callerTag, false, force, now);
  } else {
    if (GLOB_ProcessMessages_OtherBusyTick != 0 && now - GLOB_ProcessMessages_LastYieldTick < kBusyTimeout) return;
    GLOB_ProcessMessages_OtherBusyTick = now;
    ProcessMessagesThrottled_Run(callerTag, true, force, now);
  }
}

void SleepResponsive(uint64_t milliseconds) {
  if (!OnMainThread()) {
    Sleep(static_cast<uint32_t>(milliseconds));
    return;
  }
  ProcessMessagesThrottled(u"");
  if (milliseconds == 0) return;
  if (milliseconds < 200) {
    if (TWaitWorkScope* work = TWaitWorkScope::Current()) {
      WorkSlice(*work, static_cast<uint32_t>(milliseconds), Now() + milliseconds);
    } else {
      Sleep(static_cast<uint32_t>(milliseconds));
    }
    ProcessMessagesThrottled(u"");
    return;
  }
  const uint32_t slice = milliseconds > 1000 ? 500 : 100;
  const uint64_t start = Now();
  do {
    ProcessMessagesThrottled(u"");
    if (TWaitWorkScope* work = TWaitWorkScope::Current()) {
      WorkSlice(*work, slice, start + milliseconds);
    } else {
      Sleep(0);
      // Work done earlier in the wait may have run over its slice.
      Sleep(static_cast<uint32_t>(std::min<uint64_t>(slice, start + milliseconds - std::min(Now(), start + milliseconds))));
    }
  } while (Now() - start < milliseconds);
  ProcessMessagesThrottled(u"");
}
