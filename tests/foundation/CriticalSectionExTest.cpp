/*
 * Checks a lock that is taken under a caller's name, with a time limit, and that can be taken over
 * when its holder keeps it too long. The clock is a simulated one that the tests move forward
 * themselves, so the ages of locks are exact and no test really waits.
 */
#include "foundation/runtime/CriticalSectionEx.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"
#include "support/TickingMachine.h"
#include "support/TickingPump.h"

namespace {

class SoftLockTest : public testing::Test {
 protected:
  testsupport::TickingMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
  TCriticalSectionEx FLock;
};

TEST_F(SoftLockTest, TakesTriesAndReleases) {
  EXPECT_TRUE(FLock.Acquire(u"A", 0));
  EXPECT_TRUE(FLock.IsLocked());
  // A refused attempt is still recorded as the last caller, but the holder's name stays.
  EXPECT_FALSE(FLock.Acquire(u"B", 1));
  EXPECT_EQ(FLock.LockStarterID(), u"A");
  EXPECT_EQ(FLock.LastCallerID(), u"B");
  FLock.Release(u"A");
  EXPECT_FALSE(FLock.IsLocked());
  EXPECT_TRUE(FLock.Acquire(u"B", 1));
  FLock.Release(u"someone else");  // warned about, released all the same
  EXPECT_FALSE(FLock.IsLocked());
}

TEST_F(SoftLockTest, TakesOverALockHeldForMoreThanTwoSeconds) {
  ASSERT_TRUE(FLock.Acquire(u"A", 0));
  FMachine.ticking.Advance(2500);
  EXPECT_TRUE(FLock.Acquire(u"B", 0));
  EXPECT_EQ(FLock.LockStarterID(), u"B");
}

TEST_F(SoftLockTest, GivesUpOnARecentLock) {
  ASSERT_TRUE(FLock.Acquire(u"A", 0));
  FMachine.ticking.Advance(100);
  EXPECT_FALSE(FLock.Acquire(u"B", 0));  // after its fixed number of passes
  // The clock now has a step, and the tick count is read on both sides of the call: a limit of 50
  // has to end in under 60 ticks. The lock is still far younger than two seconds, so A keeps it.
  FMachine.ticking.step = 1;
  const uint64_t before = FMachine.ticking.TickCount64();
  EXPECT_FALSE(FLock.Acquire(u"B", 50));
  EXPECT_LT(FMachine.ticking.TickCount64() - before, 60u);
  EXPECT_EQ(FLock.LockStarterID(), u"A");
}

TEST(SoftLockPumping, ALockRetakenByAMessageHandlerIsNotTakenOver) {
  testsupport::TickingPump ticking(0, 1500);
  TCriticalSectionEx lock;
  ASSERT_TRUE(lock.Acquire(u"A", 0));
  ticking.machine().ticking.Advance(100);
  // Runs while B waits. Each call frees the lock and takes it again as H, so its age starts over.
  // On the second call H is the holder, and the release under the name "A" works all the same.
  ticking.pump().onProcess = [&] {
    lock.Release(u"A");
    ticking.machine().ticking.Advance(10);
    lock.Acquire(u"H", 1);
  };
  EXPECT_FALSE(lock.Acquire(u"B", 0));
  EXPECT_EQ(ticking.pump().processCalls, 2);
  EXPECT_EQ(lock.LockStarterID(), u"H");
}

TEST_F(SoftLockTest, ADisabledLockAlwaysGrantsAndNeverHolds) {
  FLock.SetEnabled(false);
  EXPECT_TRUE(FLock.Acquire(u"A", 0));
  EXPECT_TRUE(FLock.Acquire(u"B", 1));
  EXPECT_FALSE(FLock.IsLocked());
  FLock.Release(u"A");
  // Nothing granted while the lock was disabled may show up as held once it is enabled again.
  FLock.SetEnabled(true);
  EXPECT_FALSE(FLock.IsLocked());
  EXPECT_TRUE(FLock.Acquire(u"C", 1));
}

TEST_F(SoftLockTest, EachLockGetsTenHexDigitsOfItsOwn) {
  TCriticalSectionEx other;
  for (const Text& id : {FLock.LockID(), other.LockID()}) {
    ASSERT_EQ(id.size(), 10u);
    // Reads the ID as five pairs of hex digits, each below 100: "63" is 6 * 16 + 3 = 99 and
    // passes, "64" would be 100 and fail.
    for (size_t i = 0; i < id.size(); i += 2) {
      const auto digit = [](char16_t c) { return c <= u'9' ? c - u'0' : c - u'A' + 10; };
      EXPECT_LT(digit(id[i]) * 16 + digit(id[i + 1]), 100) << TextToUtf8(id);
    }
  }
}

}  // namespace
