#include "ui/startup/SingleInstance.h"

#include <gtest/gtest.h>

#include "platform/Machine.h"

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

}  // namespace
