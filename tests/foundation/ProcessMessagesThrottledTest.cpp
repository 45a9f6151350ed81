#include "foundation/runtime/ProcessMessagesThrottled.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/fake/FakeMachine.h"
#include "platform/fake/FakeMessagePump.h"

namespace {

class RecordingClock : public platform::FakeClock {
 public:
  void Sleep(uint32_t milliseconds) override {
    sleeps.push_back(milliseconds);
    FakeClock::Sleep(milliseconds);
  }
  std::vector<uint32_t> sleeps;
};

class RecordingMachine : public platform::FakeMachine {
 public:
  platform::Clock& clock() override { return recording; }
  RecordingClock recording;
};

class PumpTest : public testing::Test {
 protected:
  PumpTest() {
    machineScope_.emplace(machine_);
    pumpScope_.emplace(pump_);
    InitProcessMessagesThrottled();
  }
  void TearDown() override {
    pumpScope_.reset();
    machineScope_.reset();
    // Started afresh on the program's own machine for the other tests.
    InitProcessMessagesThrottled();
  }

  void Advance(uint64_t ms) { machine_.recording.Advance(ms); }
  int Pumps() const { return pump_.repaintCalls; }
  std::vector<uint32_t>& Sleeps() { return machine_.recording.sleeps; }

  RecordingMachine machine_;
  platform::FakeMessagePump pump_;

 private:
  std::optional<platform::ScopedMachine> machineScope_;
  std::optional<platform::ScopedMessagePump> pumpScope_;
};

TEST_F(PumpTest, QuietForTheFirstSecondUnlessForced) {
  Advance(500);
  ProcessMessagesThrottled(u"t");
  EXPECT_EQ(Pumps(), 0);
  ProcessMessagesThrottled(u"t", true);
  EXPECT_EQ(Pumps(), 1);
  EXPECT_EQ(pump_.processCalls, 2);  // before and after the repaint
  Advance(600);
  ProcessMessagesThrottled(u"t");
  EXPECT_EQ(Pumps(), 2);
}

TEST_F(PumpTest, PumpsAtMostEvery200Milliseconds) {
  Advance(2000);
  ProcessMessagesThrottled(u"t");
  Advance(50);
  ProcessMessagesThrottled(u"t");
  EXPECT_EQ(Pumps(), 1);
  for (int i = 0; i < 3; ++i) {
    Advance(250);
    ProcessMessagesThrottled(u"t");
  }
  EXPECT_EQ(Pumps(), 4);
}

TEST_F(PumpTest, ACallFromAMessageHandlerDoesNotPump) {
  Advance(2000);
  pump_.onProcess = [&] {
    Advance(300);
    ProcessMessagesThrottled(u"handler");
    ProcessMessagesThrottled(u"handler", true);
  };
  ProcessMessagesThrottled(u"t");
  EXPECT_EQ(Pumps(), 1);
  EXPECT_FALSE(GLOB_ProcessMessages_Busy);
  EXPECT_EQ(GLOB_ProcessMessages_MainBusyTick, 0u);
}

TEST_F(PumpTest, AFailingHandlerLeavesTheGuardsCleared) {
  Advance(2000);
  pump_.onProcess = [] { throw std::runtime_error("handler"); };
  ProcessMessagesThrottled(u"t");
  EXPECT_EQ(pump_.processCalls, 1);
  EXPECT_FALSE(GLOB_ProcessMessages_Busy);
  EXPECT_EQ(GLOB_ProcessMessages_MainBusyTick, 0u);
  pump_.onProcess = nullptr;
  Advance(200);
  ProcessMessagesThrottled(u"t");
  EXPECT_EQ(pump_.processCalls, 3);
}

TEST_F(PumpTest, InactiveBeforeStartUp) {
  GLOB_ProcessMessages_StartTick = 0;
  Advance(5000);
  ProcessMessagesThrottled(u"t", true);
  EXPECT_EQ(pump_.processCalls, 0);
}

TEST_F(PumpTest, SleepResponsiveWaitsInSlicesAndPumpsBetween) {
  Advance(2000);
  SleepResponsive(150);
  EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{150}));

  Sleeps().clear();
  const int before = Pumps();
  SleepResponsive(800);
  EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{0, 100, 0, 100, 0, 100, 0, 100, 0, 100, 0, 100, 0, 100, 0, 100}));
  EXPECT_GE(Pumps() - before, 4);

  Sleeps().clear();
  SleepResponsive(3000);
  EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{0, 500, 0, 500, 0, 500, 0, 500, 0, 500, 0, 500}));

  Sleeps().clear();
  SleepResponsive(0);
  EXPECT_TRUE(Sleeps().empty());
}

TEST_F(PumpTest, OtherThreadsSleepAndYieldButNeverPump) {
  Advance(2000);
  std::thread([] {
    SleepResponsive(800);
    ProcessMessagesThrottled(u"worker");
  }).join();
  EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{800, 0}));
  EXPECT_EQ(pump_.processCalls, 0);
}

}  // namespace
