#include "ui/startup/SingleInstance.h"

#include <gtest/gtest.h>

#include "platform/Machine.h"
#include "platform/fake/FakeMachine.h"

// On Windows against the system's own mutexes, natively against the fake
// machine's: either way a second start is refused while the first holds on.
namespace {

TEST(SingleInstance, ASecondInstanceIsRefusedWhileTheFirstHoldsTheMutex) {
  EXPECT_TRUE(Init_SingleInstance(u"sweepnova_test_held", false));
  EXPECT_FALSE(Init_SingleInstance(u"sweepnova_test_held", false));
  EXPECT_FALSE(Init_SingleInstance(u"sweepnova_test_held", true));
}

TEST(SingleInstance, ClosingAtOnceLeavesTheNameFree) {
  EXPECT_TRUE(Init_SingleInstance(u"sweepnova_test_probe", true));
  EXPECT_TRUE(Init_SingleInstance(u"sweepnova_test_probe", true));
  EXPECT_TRUE(Init_SingleInstance(u"sweepnova_test_probe", false));
  EXPECT_FALSE(Init_SingleInstance(u"sweepnova_test_probe", true));
}

TEST(SingleInstance, ANameTakenByAnotherAccountCountsAsRunningWithAMessage) {
  platform::FakeMachine machine;
  platform::ScopedMachine scope(machine);
  machine.mutexNames.HoldForeign(u"Global\\sweepnova_test_squatted");
  Text message;
  EXPECT_FALSE(Init_SingleInstance(u"sweepnova_test_squatted", false, &message));
  EXPECT_EQ(message, SingleInstanceBlockedMessage);
  // Our own running copy stops the start silently.
  ASSERT_TRUE(Init_SingleInstance(u"sweepnova_test_ours", false));
  message.clear();
  EXPECT_FALSE(Init_SingleInstance(u"sweepnova_test_ours", false, &message));
  EXPECT_EQ(message, u"");
}

}  // namespace
