#include "foundation/runtime/ThreadHelper.h"

#include "foundation/runtime/AssertUnit.h"
#include "platform/Machine.h"

namespace {

constexpr uint64_t kSnapshotAge = 1000;
constexpr uint64_t kTooFast = 1000;

uint64_t Now() { return platform::Current().clock().TickCount64(); }
void Sleep(uint32_t ms) { platform::Current().clock().Sleep(ms); }

}  // namespace

void TThreadHelper::ReportThreadStart(TextView threadID) {
  Sleep(100);
  lastThreadCheck_ = 0;
  data_.PushString(threadID);
  lastThreadStartStr_ = Text(threadID);
  lastThreadStartUInt_ = Now();
}

void TThreadHelper::ReportThreadEnd(TextView threadID, bool skipFastEndingCheck) {
  Sleep(0);
  lastThreadCheck_ = 0;
  if (!data_.DeleteString(threadID, true)) {
    AssertEx(false, Text(u"TThreadHelper.ReportThreadEnd ThreadID not found: ") + Text(threadID));
    return;
  }
  if (!skipFastEndingCheck && threadID == lastThreadStartStr_ && Now() - lastThreadStartUInt_ < kTooFast)
    AssertEx(false, Text(u"TThreadHelper.ReportThreadEnd Thread ran too fast! ThreadID: ") + Text(threadID));
}

void TThreadHelper::ReportThreadRunning(TextView threadID) { Sleep(0); }

int32_t TThreadHelper::GetRunningThreadCount(TextView onlyCountMatching) {
  try {
    const TStringList ids = GetThreadsStringList();
    if (onlyCountMatching.empty()) return ids.Count();
    int32_t matching = 0;
    for (const Text& id : ids) matching += id.find(onlyCountMatching) != Text::npos;
    return matching;
  } catch (...) {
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
  const uint64_t now = Now();
  if (semiLock_ || (lastThreadCheck_ > 10 && now - lastThreadCheck_ < kSnapshotAge)) return lastThreadList_;
  semiLock_ = true;
  try {
    lastThreadList_ = data_.ListMany(-1);
    lastThreadCheck_ = now;
    semiLock_ = false;
    return lastThreadList_;
  } catch (...) {
    semiLock_ = false;
    return TStringList();
  }
}
