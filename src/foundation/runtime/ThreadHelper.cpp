/*
 * Registers thread ids in FData and answers queries from a copy of it, FLastThreadList, which
 * GetThreadsStringList renews. Start and end reports set FLastThreadCheck to 0 to mark that copy
 * as stale. FSemiLock lets one caller refresh while others make do with the old copy.
 */
#include "foundation/runtime/ThreadHelper.h"

#include "foundation/runtime/AssertUnit.h"
#include "platform/Machine.h"

namespace {

constexpr uint64_t kSnapshotAge = 1000;
constexpr uint64_t kTooFast = 1000;

platform::Clock& Clock() { return platform::Current().clock(); }

}  // namespace

void TThreadHelper::ReportThreadStart(TextView threadID) {
  Clock().Sleep(100);
  {
    std::lock_guard guard(FLock);
    FLastThreadCheck = 0;
  }
  FData.PushString(threadID);
  std::lock_guard guard(FLock);
  FLastThreadStartStr = Text(threadID);
  FLastThreadStartUInt = Clock().TickCount64();
}

void TThreadHelper::ReportThreadEnd(TextView threadID, bool skipFastEndingCheck) {
  Clock().Sleep(0);
  {
    std::lock_guard guard(FLock);
    FLastThreadCheck = 0;
  }
  if (!FData.DeleteString(threadID, true)) {
    AssertEx(false, Text(u"TThreadHelper.ReportThreadEnd ThreadID not found: ") + Text(threadID));
    return;
  }
  bool tooFast = false;
  if (!skipFastEndingCheck) {
    std::lock_guard guard(FLock);
    // For a start noted at tick 5000, an end at 5999 is too fast and one at 6000 is not. The
    // verdict is asserted later, once FLock is free again.
    tooFast = threadID == FLastThreadStartStr && Clock().TickCount64() - FLastThreadStartUInt < kTooFast;
  }
  if (tooFast) AssertEx(false, Text(u"TThreadHelper.ReportThreadEnd Thread ran too fast! ThreadID: ") + Text(threadID));
}

void TThreadHelper::ReportThreadRunning(TextView threadID) { Clock().Sleep(0); }

int32_t TThreadHelper::GetRunningThreadCount(TextView onlyCountMatching) {
  try {
    const TStringList ids = GetThreadsStringList();
    if (onlyCountMatching.empty()) return ids.Count();
    int32_t matching = 0;
    for (const Text& id : ids) matching += id.find(onlyCountMatching) != Text::npos;
    return matching;
  } catch (...) {
    // No real count is negative, so -2 tells a failure from an empty registry.
    return -2;
  }
}

Text TThreadHelper::GetThreadsList() {
  Text joined;
  for (const Text& id : GetThreadsStringList()) {
    if (!joined.empty()) joined += u", ";
    joined += id;
  }
  return joined;
}

TStringList TThreadHelper::GetThreadsStringList() {
  const uint64_t now = Clock().TickCount64();
  {
    std::lock_guard guard(FLock);
    // A handler pumped by a running refresh gets the old copy here instead of starting a second
    // walk. Otherwise a copy from tick 5000 serves up to tick 5999.
    if (FSemiLock || (FLastThreadCheck > 10 && now - FLastThreadCheck < kSnapshotAge)) return FLastThreadList;
    FSemiLock = true;
  }
  // The queue pumps window messages: the helper's lock is not held meanwhile.
  try {
    TStringList fresh = FData.ListMany(-1);
    std::lock_guard guard(FLock);
    FLastThreadList = fresh;
    FLastThreadCheck = now;
    FSemiLock = false;
    return fresh;
  } catch (...) {
    std::lock_guard guard(FLock);
    // Without this, a failed refresh would leave later calls with the old copy for good.
    FSemiLock = false;
    return TStringList();
  }
}
