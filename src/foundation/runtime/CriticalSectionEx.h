#pragma once
// A soft lock for re-entrant work on the user-interface thread: it records who
// took it and when, lets a waiting caller pump window messages so that the
// holder (a message handler) can finish, and takes over a lock held for more
// than two seconds. It gives no exclusion between threads: used only on the
// user-interface thread, it is not safe across threads.
#include <cstdint>

#include "foundation/text/Text.h"

class TCriticalSectionEx {
 public:
  TCriticalSectionEx();
  TCriticalSectionEx(const TCriticalSectionEx&) = delete;
  TCriticalSectionEx& operator=(const TCriticalSectionEx&) = delete;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled) { FEnabled = enabled; }

  // True when the caller now holds the lock. A `maxWaitInMsec` of 1 only tries;
  // above 1 it limits the wait; 0 or less leaves only the fixed number of passes.
  bool Acquire(TextView callerID, int32_t maxWaitInMsec);
  void Release(TextView callerID);
  bool IsLocked() const { return FEnabled && FLockStart != 0; }

  const Text& LockStarterID() const { return FLockStarterID; }
  const Text& LastCallerID() const { return FLastCallerID; }
  const Text& LockID() const { return FLockID; }

 private:
  void Take(TextView callerID, uint64_t now);
  // Lock diagnostics go nowhere; the calls mark where they arise.
  void Diagnose(TextView message, TextView callerID) {}

  bool FEnabled = true;
  Text FLastCallerID;
  Text FLockStarterID;
  Text FLockID;
  uint64_t FLockStart = 0;  // below 1000: free
};
