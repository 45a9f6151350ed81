#pragma once
// The programs still to finalise for display, in three queues by priority,
// and the pace of the steps that empty them. User-interface thread only.
#include <cstdint>
#include <deque>
#include <optional>

#include "foundation/text/Text.h"

// 1 for names beginning with a digit, "a" or "b" (they fill the top of the list
// in the default order), 3 for Microsoft programs, 2 for the rest.
int32_t LazyFinalizeQueueFor(TextView appName, bool isMicrosoftApp);

class TLazyFinalizeQueues {
 public:
  void Add(TextView appID, TextView appName, bool isMicrosoftApp);
  // The first AppID of the first queue that holds one, removed from it.
  std::optional<Text> TakeNext();
  int64_t TotalCount() const;
  void Clear();

  // A step is due when none ran yet or the last ended more than 699 ms ago.
  bool StepDue(uint64_t nowTick) const { return FLock_LazyFinalizeLast == 0 || nowTick - FLock_LazyFinalizeLast > 699; }
  void StepDone(uint64_t nowTick) { FLock_LazyFinalizeLast = nowTick; }

 private:
  std::deque<Text> FUI_LazyFinalizeQueue_PR1;
  std::deque<Text> FUI_LazyFinalizeQueue_PR2;
  std::deque<Text> FUI_LazyFinalizeQueue_PR3;
  uint64_t FLock_LazyFinalizeLast = 0;
};
