#pragma once
// A registry of running thread ids on top of TThreadStringList, with a snapshot
// refreshed at most once a second and soft assertions that every thread
// reports its end, and does not end suspiciously fast.
#include <cstdint>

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
  TThreadStringList& Data() { return data_; }

 private:
  TThreadStringList data_;
  TStringList lastThreadList_;
  uint64_t lastThreadCheck_ = 0;
  Text lastThreadStartStr_;
  uint64_t lastThreadStartUInt_ = 0;
  bool semiLock_ = false;
};
