/*
 * Tests the progress step that the scan takes between its passes: it raises a global counter by an
 * amount set by the mode, then shows it on a bar, a text field and the taskbar. The displays are
 * recorders published through PublishedSinks for a test or a block, and a null one is left out.
 * The counter lives in a global, so each test builds on the value it sets or the fixture leaves.
 * The final step also plays a timed animation, which runs on the fake clock.
 */
#include <cmath>
#include <stdexcept>

#include "engine/discovery/ProgressFixture.h"
#include "engine/discovery/ScanSinks.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "platform/fake/FakeMessagePump.h"

namespace {

class ScanProgressTest : public ProgressCountingTest {
 protected:
  RecordingBar bar;
  RecordingEdit edit;
  RecordingTaskbar taskbar;
};

TEST_F(ScanProgressTest, EachModeAdvancesByItsOwnStep) {
  PublishedSinks sinks(&bar, &edit, &taskbar);
  const struct {
    TScanMode mode;
    int32_t step;
  } cases[] = {{TScanMode::smNormal, 1}, {TScanMode::smFast, 2}, {TScanMode::smFaster, 3}, {TScanMode::smInstant, 5}};
  for (const auto& c : cases) {
    GLOB_ProgressVal = 10;
    GLOB_ScanMode = c.mode;
    InstalledApps_IncProgressSafe(u"step");
    EXPECT_EQ(GLOB_ProgressVal, 10 + c.step);
    // The counter runs to 166, the bar to 100. From 10, smNormal reaches 11, which is 6.63 and
    // rounds to 7; smInstant reaches 15, which is 9.04 and rounds to 9.
    EXPECT_EQ(bar.Value(), int32_t(std::lround((10 + c.step) * 100.0 / 166)));
    EXPECT_EQ(taskbar.values.back(), (std::pair<int64_t, int64_t>{10 + c.step, 166}));
    EXPECT_EQ(taskbar.state, TTaskbarProgressState::tbpsNormal);
  }
  EXPECT_EQ(edit.text, GLOB_ProgressPath);
  // The path stays the same through all four modes, so only the first step writes it.
  EXPECT_EQ(edit.sets, 1) << "an unchanged item is not set again";
}

TEST_F(ScanProgressTest, NothingMovesWithoutAnItemOrABar) {
  GLOB_ProgressPath.clear();
  {
    PublishedSinks sinks(&bar, &edit, nullptr);
    InstalledApps_IncProgressSafe();
    EXPECT_EQ(GLOB_ProgressVal, 0) << "before any item was analysed";
    EXPECT_TRUE(bar.values.empty());
  }
  GLOB_ProgressPath = u"abc";  // 3 characters: counted, not shown
  {
    PublishedSinks sinks(&bar, &edit, nullptr);
    InstalledApps_IncProgressSafe();
    EXPECT_EQ(GLOB_ProgressVal, 1);
    EXPECT_EQ(edit.sets, 0);
  }
  GLOB_ProgressPath = u"c:\\tool\\";
  PublishedSinks sinks(nullptr, &edit, nullptr);
  InstalledApps_IncProgressSafe();
  EXPECT_EQ(GLOB_ProgressVal, 1) << "without the bar the counter stays";
  EXPECT_EQ(edit.text, u"c:\\tool\\");
}

TEST_F(ScanProgressTest, BeyondTheScaleTheBarStaysFullAndEachStepLeavesALine) {
  PublishedSinks sinks(&bar, nullptr, nullptr);
  // The three steps reach 166, 167 and 168. The first is still on the scale, so only the other two
  // leave a message.
  GLOB_ProgressVal = 165;
  for (int i = 0; i < 3; ++i) InstalledApps_IncProgressSafe();
  EXPECT_EQ(bar.Value(), 100);
  ASSERT_EQ(GLOB_DiagMessages->Count(), 2);
  EXPECT_EQ((*GLOB_DiagMessages)[0], u"Invalid GLOB_ProgressVal: 167");
  EXPECT_EQ((*GLOB_DiagMessages)[1], u"Invalid GLOB_ProgressVal: 168");
}

TEST_F(ScanProgressTest, TheFinalStepFillsTheBarInFiveIncrementsAndWaits) {
  PublishedSinks sinks(&bar, nullptr, &taskbar);
  platform::FakeMessagePump pump;
  platform::ScopedMessagePump scopedPump(pump);
  GLOB_ProgressVal = 49;  // the step takes it to 50, 30 %
  const uint64_t before = m.time.TickCount64();
  InstalledApps_IncProgressSafe(u"", true);
  // 50 of 166 is 30 percent. The remaining 70 is split into five increments of 14, and the full
  // value is then set once more.
  EXPECT_EQ(bar.values, (std::vector<int32_t>{30, 44, 58, 72, 86, 100, 100}));
  EXPECT_EQ(m.time.TickCount64() - before, 1500u);
  EXPECT_GE(pump.processCalls, 10) << "five times after each increment, five times while full";
  // The animation ends on a scale of 100, where the ordinary steps report to the taskbar out of
  // 166.
  EXPECT_EQ(taskbar.values.back(), (std::pair<int64_t, int64_t>{100, 100}));
  EXPECT_EQ(taskbar.state, TTaskbarProgressState::tbpsNone);

  // A bar already full still waits the whole animation.
  const uint64_t again = m.time.TickCount64();
  InstalledApps_IncProgressSafe(u"", true);
  EXPECT_EQ(bar.Value(), 100);
  EXPECT_EQ(m.time.TickCount64() - again, 1500u);
}

TEST_F(ScanProgressTest, AStepStartedInsideAStepDoesNothingAndAFailingDisplayIsSwallowed) {
  PublishedSinks sinks(&bar, nullptr, nullptr);
  int inner = -1;
  bar.onSet = [&] {
    bar.onSet = nullptr;
    InstalledApps_IncProgressSafe();
    inner = GLOB_ProgressVal;
  };
  InstalledApps_IncProgressSafe();
  EXPECT_EQ(inner, 1) << "the nested step left the counter alone";
  bar.onSet = [] { throw std::runtime_error("destroyed control"); };
  EXPECT_NO_THROW(InstalledApps_IncProgressSafe());
  bar.onSet = nullptr;
  InstalledApps_IncProgressSafe();
  // The three outer steps all count, the failed one included, because the counter goes up before
  // the bar is set. A flag left set by the failure would have kept the last step from counting.
  EXPECT_EQ(GLOB_ProgressVal, 3) << "the failed step cleared its re-entrance flag";
}

}  // namespace
