/*
 * Keeps the whole lock state in one tick value: FLockStart below 1000 means free, otherwise it
 * tells when the lock was taken. Acquire sets it through Take or polls for it, pumping now and
 * then so that a handler on the same thread can reach Release, which sets it back to 0. While
 * disabled, Acquire grants without recording anything and Release does nothing.
 */
#include "foundation/runtime/CriticalSectionEx.h"

#include <random>

#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "platform/Machine.h"

namespace {

constexpr uint64_t kFreeBelow = 1000;
constexpr uint64_t kTakeOverAfter = 2000;
constexpr int kWaitPasses = 1024;
constexpr int kPumpEveryPasses = 100;

uint64_t TickNow() { return platform::Current().clock().TickCount64(); }

// Ten hexadecimal digits: five random numbers below 100, two digits each.
Text NewLockID() {
  static std::mt19937 random{std::random_device{}()};
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  Text id;
  for (int i = 0; i < 5; ++i) {
    // The highest number, 99, is 63 in hexadecimal, so the first digit of a pair stays between 0
    // and 6.
    const unsigned n = std::uniform_int_distribution<unsigned>(0, 99)(random);
    id += kDigits[n >> 4];
    id += kDigits[n & 15];
  }
  return id;
}

}  // namespace

TCriticalSectionEx::TCriticalSectionEx() : FLockID(NewLockID()) {}

void TCriticalSectionEx::Take(TextView callerID, uint64_t now) {
  FLockStart = now;
  FLockStarterID = Text(callerID);
}

bool TCriticalSectionEx::Acquire(TextView callerID, int32_t maxWaitInMsec) {
  if (!FEnabled) return true;
  FLastCallerID = Text(callerID);
  uint64_t now = TickNow();
  if (FLockStart < kFreeBelow) {
    Take(callerID, now);
    return true;
  }
  // The try-only answer comes before any pump, so no message handler runs inside such a call.
  if (maxWaitInMsec == 1) return false;
  if (FLockStart > kFreeBelow && FLockStart < now) {
    const uint64_t start = TickNow();
    for (int pass = 1; pass <= kWaitPasses; ++pass) {
      now = TickNow();
      if (pass % kPumpEveryPasses == 0) ProcessMessagesThrottled(u"CriticalSection:172");
      if (FLockStart < kFreeBelow) {
        Take(callerID, now);
        return true;
      }
      // A handler run by the pump may have taken the lock after `now` was read.
      if (FLockStart < now && now - FLockStart > kTakeOverAfter) {
        // A lock taken at tick 5000 can be taken over from tick 7001 on, as the age must exceed
        // 2000.
        Take(callerID, now);
        Diagnose(u"Internal lock wait timeout!", callerID);
        return true;
      }
      if (maxWaitInMsec > 0 && now - start >= static_cast<uint64_t>(maxWaitInMsec)) return false;
    }
  }
  ProcessMessagesThrottled(Text(u"CriticalSection:209:") + Text(callerID));
  return false;
}

void TCriticalSectionEx::Release(TextView callerID) {
  if (!FEnabled || FLockStart < kFreeBelow) return;
  if (callerID != FLockStarterID)
    Diagnose(Text(u"Warning: Lock released by different caller! LockerID: ") + FLockStarterID + u", CurrentID: " +
                 Text(callerID),
             callerID);
  // Freed before the pump below, so that a handler it runs finds the lock free.
  FLockStart = 0;
  FLockStarterID.clear();
  ProcessMessagesThrottled(Text(u"CriticalSection:227:") + Text(callerID));
}
