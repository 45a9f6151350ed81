#pragma once
// The programs still to finalise for display, in three queues by priority,
// and the pace of the steps that empty them. A program prepared out of turn
// (its row came on screen) leaves them at once. User-interface thread only.
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_set>

#include "foundation/text/Text.h"

// 1 for names beginning with a digit, "a" or "b" (they fill the top of the list
// in the default order), 3 for Microsoft programs, 2 for the rest.
int32_t LazyFinalizeQueueFor(TextView appName, bool isMicrosoftApp);

class TLazyFinalizeQueues {
 public:
  void Add(TextView appID, TextView appName, bool isMicrosoftApp);
  // The first AppID of the first queue that holds one, removed from it.
  std::optional<Text> TakeNext();
  // Takes `appID` out of turn; false when it was not waiting.
  bool Take(const Text& appID);
  bool Waiting(const Text& appID) const { return FWaiting.count(appID) != 0; }
  int64_t TotalCount() const { return static_cast<int64_t>(FWaiting.size()); }
  void Clear();

  // A step is due when none ran yet or the last ended more than 699 ms ago.
  bool StepDue(uint64_t nowTick) const { return FLock_LazyFinalizeLast == 0 || nowTick - FLock_LazyFinalizeLast > 699; }
  void StepDone(uint64_t nowTick) { FLock_LazyFinalizeLast = nowTick; }

 private:
  std::deque<Text> FUI_LazyFinalizeQueue_PR1;
  std::deque<Text> FUI_LazyFinalizeQueue_PR2;
  std::deque<Text> FUI_LazyFinalizeQueue_PR3;
  // What the queues still hold for a turn: an AppID taken out of turn stays
  // in its queue and is passed over there.
  std::unordered_set<Text> FWaiting;
  uint64_t FLock_LazyFinalizeLast = 0;
};
