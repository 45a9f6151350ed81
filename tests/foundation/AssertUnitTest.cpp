/*
 * Checks how failed assertions are counted, reported and suppressed, and how a thread registry
 * reports its own problems through the same assertion state. Each test runs on a fake machine with
 * freshly initialised globals, and reads the outcome from state().
 */
#include "foundation/runtime/AssertUnit.h"

#include <gtest/gtest.h>

#include "foundation/runtime/ThreadHelper.h"
#include "platform/fake/FakeMachine.h"

namespace {

class AssertUnitTest : public testing::Test {
 protected:
  // The members exist before this body runs and outlive the destructor's body, so both resets
  // happen with the fake machine in place.
  AssertUnitTest() { InitAssertUnitGlobals(); }
  ~AssertUnitTest() override { InitAssertUnitGlobals(); }
  TAssertUnitState state() { return AssertUnitState(); }

  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(AssertUnitTest, ComposesAReportAndSuppressesARepeat) {
  AssertEx(true, u"never");
  EXPECT_EQ(state().reports, 0);
  AssertEx(false, u"  x ");
  EXPECT_EQ(state().lastReport, u"AssertEx FAILED! Desc: x");
  EXPECT_EQ(state().failureCount, 0);  // the first report sets the unit up, which clears the count
  EXPECT_TRUE(state().setUp);
  AssertEx(false, u"  x ");
  EXPECT_EQ(state().failureCount, 1);
  EXPECT_EQ(state().reports, 1);
  AssertEx(false, u"\t ");
  EXPECT_EQ(state().lastReport, u"AssertEx FAILED! Desc: (none)");
}

// "failure 0" does the set-up and leaves the count at 0, then "failure n" raises it to n. After
// "failure 21" the count is past twenty, so 22 to 39 change neither the count nor the last
// description.
TEST_F(AssertUnitTest, IgnoresEverythingAfterTwentyCountedFailures) {
  for (int i = 0; i < 40; ++i) AssertEx(false, Text(u"failure ") + IntToStr(i));
  EXPECT_EQ(state().failureCount, 21);
  EXPECT_EQ(state().lastDesc, u"failure 21");
}

// Thirty equal failures would otherwise run into both the repeat check and the limit of twenty.
TEST_F(AssertUnitTest, WithADebuggerAttachedEveryFailureIsReported) {
  FMachine.debugging.SetAttached(true);
  for (int i = 0; i < 30; ++i) AssertEx(false, u"same");
  EXPECT_EQ(state().failureCount, 29);  // the first report's set-up cleared the count once
  EXPECT_EQ(state().reports, 30);
}

TEST_F(AssertUnitTest, ThreadRegistryTracksStartsAndEnds) {
  TThreadHelper& helper = *GLOB_ThreadHelper;
  helper.ReportThreadStart(u"T1");
  helper.ReportThreadStart(u"T2");
  EXPECT_EQ(helper.GetThreadsList(), u"T1, T2");
  EXPECT_EQ(helper.GetRunningThreadCount(u"T2"), 1);
  helper.ReportThreadEnd(u"T2", false);
  EXPECT_EQ(state().lastDesc, u"TThreadHelper.ReportThreadEnd Thread ran too fast! ThreadID: T2");
  // An empty ID counts the threads of every name. T2 was removed in spite of its warning, so only
  // T1 is left.
  EXPECT_EQ(helper.GetRunningThreadCount(u""), 1);
  helper.ReportThreadEnd(u"T9", false);
  EXPECT_EQ(state().lastDesc, u"TThreadHelper.ReportThreadEnd ThreadID not found: T9");
}

TEST_F(AssertUnitTest, ThreadSnapshotIsKeptForASecond) {
  TThreadHelper helper;
  helper.ReportThreadStart(u"T1");
  EXPECT_EQ(helper.GetThreadsStringList().Count(), 1);
  // Adds to the data behind the registry's back; the list still shows one entry because the
  // earlier snapshot is reused.
  helper.Data().PushString(u"T2");
  EXPECT_EQ(helper.GetThreadsStringList().Count(), 1);
}

}  // namespace
