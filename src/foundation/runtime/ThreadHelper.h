#pragma once
// A registry of running thread ids on top of TThreadStringList, with a snapshot
// refreshed at most once a second and soft assertions that every thread
// reports its end, and does not end suspiciously fast. Safe across threads:
// the snapshot and the last start are kept under the helper's own lock.
#include <cstdint>
#include <mutex>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "foundation/runtime/ThreadStringList.h"

class TThreadHelper {
 public:
  TThreadHelper() = default;
  TThreadHelper(const TThreadHelper&) = delete;
  TThreadHelper& operator=(const TThreadHelper&) = delete;

  // Waits 100 ms, then registers the id as the last started thread.
  void ReportThreadStart(TextView threadID);
  // Removes the first registration of the id; asserts when there is none, or
  // when the last started thread ends within a second (unless `skipFastEndingCheck`).
  void ReportThreadEnd(TextView threadID, bool skipFastEndingCheck);
  void ReportThreadRunning(TextView threadID);

  // The ids of the snapshot, or of those containing `onlyCountMatching` (case-sensitive) when it is not empty.
  int32_t GetRunningThreadCount(TextView onlyCountMatching);
  // The ids of the snapshot joined with ", ".
  Text GetThreadsList();
  // A copy of the snapshot, refreshed when it is missing or a second old.
  TStringList GetThreadsStringList();

  // The queue itself; changes here show in the snapshot only at its next refresh.
  TThreadStringList& Data() { return FData; }

 private:
  TThreadStringList FData;
  std::mutex FLock;  // guards the fields below; never held while the queue pumps
  TStringList FLastThreadList;
  uint64_t FLastThreadCheck = 0;
  Text FLastThreadStartStr;
  uint64_t FLastThreadStartUInt = 0;
  bool FSemiLock = false;
};
