#include "ui/applist/LazyFinalizeQueues.h"

#include "foundation/text/FastStringCaseUtils.h"

int32_t LazyFinalizeQueueFor(TextView appName, bool isMicrosoftApp) {
  if (isMicrosoftApp) return 3;
  if (appName.empty()) return 2;
  const char16_t first = FoldLower(appName[0]);
  return (first >= u'0' && first <= u'9') || first == u'a' || first == u'b' ? 1 : 2;
}

void TLazyFinalizeQueues::Add(TextView appID, TextView appName, bool isMicrosoftApp) {
  if (!FWaiting.emplace(appID).second) return;
  switch (LazyFinalizeQueueFor(appName, isMicrosoftApp)) {
    case 1: FUI_LazyFinalizeQueue_PR1.emplace_back(appID); break;
    case 3: FUI_LazyFinalizeQueue_PR3.emplace_back(appID); break;
    default: FUI_LazyFinalizeQueue_PR2.emplace_back(appID); break;
  }
}

std::optional<Text> TLazyFinalizeQueues::TakeNext() {
  for (std::deque<Text>* queue : {&FUI_LazyFinalizeQueue_PR1, &FUI_LazyFinalizeQueue_PR2, &FUI_LazyFinalizeQueue_PR3}) {
    while (!queue->empty()) {
      Text appID = std::move(queue->front());
      queue->pop_front();
      if (FWaiting.erase(appID) != 0) return appID;
    }
  }
  return std::nullopt;
}

bool TLazyFinalizeQueues::Take(const Text& appID) { return FWaiting.erase(appID) != 0; }

void TLazyFinalizeQueues::Clear() {
  FUI_LazyFinalizeQueue_PR1.clear();
  FUI_LazyFinalizeQueue_PR2.clear();
  FUI_LazyFinalizeQueue_PR3.clear();
  FWaiting.clear();
}
