#pragma once
// The throttled message pump: long loops call it, often at every iteration, so
// that the window stays responsive. Window messages are processed at most every
// 200 ms, never inside another pump, not during the first second after start-up
// and only on the main thread; other threads merely yield. The caller tag names
// the caller for diagnostics and changes nothing.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "foundation/text/Text.h"

// Start-up: notes the start tick and the calling thread as the main thread.
void InitProcessMessagesThrottled();
// Whether the calling thread is the one that called InitProcessMessagesThrottled.
bool OnMainThread();

void ProcessMessagesThrottled(TextView callerTag, bool force = false);
// A literal tag's length is known when compiling: hot loops need not count its
// units on every call.
template <size_t N>
inline void ProcessMessagesThrottled(const char16_t (&callerTag)[N], bool force = false) {
  ProcessMessagesThrottled(TextView(callerTag, N - 1), force);
}
// The second stage, which hot loops call after their own 200 ms gate.
void ProcessMessagesThrottled_Check(TextView callerTag, bool force, uint64_t now);

// Waits at least `milliseconds`, pumping on the main thread; may overrun by one slice.
// On the main thread, the wait does the work its scope gives instead of sleeping.
void SleepResponsive(uint64_t milliseconds);

// Work that the main thread's responsive waits do in their slices: it works
// until the tick given or until nothing is left, and answers whether anything
// is left. It never lengthens a wait: the slice's rest is slept.
using TWaitWork = std::function<bool(uint64_t untilTick)>;

// Hands the main thread's waits the work while it lives; the scope before it
// resumes after it. A scope made on another thread hands out nothing.
// Thread-safety: made and ended on one thread; only the main thread's are shared.
class TWaitWorkScope {
 public:
  explicit TWaitWorkScope(TWaitWork work);
  ~TWaitWorkScope();
  TWaitWorkScope(const TWaitWorkScope&) = delete;
  TWaitWorkScope& operator=(const TWaitWorkScope&) = delete;

  // The innermost scope whose work is not done; null when there is none.
  static TWaitWorkScope* Current();
  // Works until the tick; work that is done or fails is not asked again.
  void Work(uint64_t untilTick);

 private:
  TWaitWork FWork;
  TWaitWorkScope* FOuter;
  bool FChained;
};
