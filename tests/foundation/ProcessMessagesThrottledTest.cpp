/*
 * Drives ProcessMessagesThrottled and SleepResponsive with a fake clock and a fake message pump,
 * so that long waits take no real time. The PumpTest fixture installs both fakes and starts the
 * throttle on them; a test then moves the clock, makes its calls and looks at the pump's counters,
 * the recorded sleeps or the guard variables. The later tests give work to the waits through
 * TWaitWorkScope and follow when, and on which thread, it runs.
 */
#include "foundation/runtime/ProcessMessagesThrottled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/runtime/ProcessMessagesThrottledState.h"
#include "platform/fake/FakeMachine.h"
#include "platform/fake/FakeMessagePump.h"

namespace {

class RecordingClock : public platform::FakeClock {
 public:
  // Notes the length and then passes it on to the fake clock, since the waiting tests measure the
  // wait on that same clock.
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
    // Both fakes must be in place before the init call, so that the throttle starts on the fake
    // clock's time.
    FMachineScope.emplace(FMachine);
    FPumpScope.emplace(FPump);
    InitProcessMessagesThrottled();
  }
  void TearDown() override {
    FPumpScope.reset();
    FMachineScope.reset();
    // Started afresh on the program's own machine for the other tests.
    InitProcessMessagesThrottled();
  }

  void Advance(uint64_t ms) { FMachine.recording.Advance(ms); }
  // A pump repaints once but processes messages twice, so repaints are what counts pumps.
  int Pumps() const { return FPump.repaintCalls; }
  std::vector<uint32_t>& Sleeps() { return FMachine.recording.sleeps; }

  RecordingMachine FMachine;
  platform::FakeMessagePump FPump;

 private:
  // Declared after FMachine and FPump, so these scopes are destroyed before the objects they refer
  // to.
  std::optional<platform::ScopedMachine> FMachineScope;
  std::optional<platform::ScopedMessagePump> FPumpScope;
};


TEST_F(PumpTest, QuietForTheFirstSecondUnlessForced) {
  Advance(500);
  ProcessMessagesThrottled(u"t");
  EXPECT_EQ(Pumps(), 0);
  ProcessMessagesThrottled(u"t", true);
  EXPECT_EQ(Pumps(), 1);
  EXPECT_EQ(FPump.processCalls, 2);  // before and after the repaint
  // The clock is now at 1100 ms, past the quiet first second, and 600 ms after the forced pump.
  Advance(600);
  ProcessMessagesThrottled(u"t");
  EXPECT_EQ(Pumps(), 2);
}

TEST_F(PumpTest, PumpsAtMostEvery200Milliseconds) {
  Advance(2000);
  ProcessMessagesThrottled(u"t");
  // Too soon after the first pump, so this call does nothing; each 250 ms step below is long
  // enough, which makes 1 + 3 = 4.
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
  FPump.onProcess = [&] {
    // Time moves past the 200 ms limit so that the throttle alone would allow a pump; what refuses
    // both calls, even the forced one, is that a pump is already running.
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
  FPump.onProcess = [] { throw std::runtime_error("handler"); };
  ProcessMessagesThrottled(u"t");
  // The handler throws in the first message round, so the second round is not reached, and the
  // exception does not leave the call.
  EXPECT_EQ(FPump.processCalls, 1);
  EXPECT_FALSE(GLOB_ProcessMessages_Busy);
  EXPECT_EQ(GLOB_ProcessMessages_MainBusyTick, 0u);
  FPump.onProcess = nullptr;
  Advance(200);
  ProcessMessagesThrottled(u"t");
  // One call from the failed pump and two from the complete one.
  EXPECT_EQ(FPump.processCalls, 3);
}

TEST_F(PumpTest, InactiveBeforeStartUp) {
  // A start tick of zero means not started, which even a forced call respects.
  GLOB_ProcessMessages_StartTick = 0;
  Advance(5000);
  ProcessMessagesThrottled(u"t", true);
  EXPECT_EQ(FPump.processCalls, 0);
}

TEST_F(PumpTest, SleepResponsiveWaitsAtLeastAskedAndPumpsBetween) {
  Advance(2000);
  // What matters: the whole wait is at least what was asked, no slice sleeps
  // past 500 ms, and between pumps no more than 200 ms pass unless one slice
  // alone is longer.
  for (uint32_t asked : {0u, 150u, 800u, 3000u}) {
    Sleeps().clear();
    std::vector<uint64_t> pumpTicks;
    FPump.onProcess = [&] { pumpTicks.push_back(FMachine.recording.TickCount64()); };
    const uint64_t start = FMachine.recording.TickCount64();
    SleepResponsive(asked);
    const uint64_t end = FMachine.recording.TickCount64();
    EXPECT_GE(end - start, asked) << asked;
    for (uint32_t slice : Sleeps()) EXPECT_LE(slice, 500u) << asked;
    if (asked >= 200) {
      ASSERT_FALSE(pumpTicks.empty()) << asked;
      uint64_t previous = start;
      // The end of the wait is added as a last tick, so the stretch after the final pump is
      // measured as well.
      pumpTicks.push_back(end);
      for (uint64_t tick : pumpTicks) {
        // For 800 ms the limit is max(200, 100) = 200; for 3000 ms it is max(200, 500) = 500, as a
        // single slice may last that long.
        EXPECT_LE(tick - previous, std::max<uint64_t>(200, asked > 1000 ? 500 : 100)) << asked;
        previous = tick;
      }
    }
  }
}

TEST_F(PumpTest, OtherThreadsSleepAndYieldButNeverPump) {
  Advance(2000);
  std::thread([] {
    SleepResponsive(800);
    ProcessMessagesThrottled(u"worker");
  }).join();
  // Off the main thread the wait is one sleep of full length, and the pump call becomes a
  // Sleep(0), which only yields. The join above makes it safe to read the list here.
  EXPECT_EQ(Sleeps(), (std::vector<uint32_t>{800, 0}));
  EXPECT_EQ(FPump.processCalls, 0);
}

// Work handed to the waits runs in their slices and the wait lasts as long as
// asked: what the work leaves of a slice is slept, a piece that runs over its
// slice shortens the later ones, and the pumps keep their pace.
TEST_F(PumpTest, AWaitDoesItsScopesWorkInsteadOfSleeping) {
  Advance(2000);
  for (uint32_t asked : {150u, 800u, 3000u}) {
    SCOPED_TRACE(asked);
    std::vector<uint64_t> pumpTicks;
    FPump.onProcess = [&] { pumpTicks.push_back(FMachine.recording.TickCount64()); };
    int pieces = 0;
    uint64_t worked = 0;
    const TWaitWorkScope scope([&](uint64_t untilTick) {
      const uint64_t now = FMachine.recording.TickCount64();
      EXPECT_GT(untilTick, now);
      // The first piece runs 30 ms over its slice; the others take 70 ms at most.
      const uint64_t piece = pieces == 0 ? untilTick - now + 30 : std::min<uint64_t>(70, untilTick - now);
      Advance(piece);
      worked += piece;
      // True asks to be called again, so the sixth piece is the last.
      return ++pieces < 6;
    });
    const uint64_t start = FMachine.recording.TickCount64();
    SleepResponsive(asked);
    const uint64_t end = FMachine.recording.TickCount64();
    EXPECT_EQ(end - start, asked < 200 ? asked + 30 : asked) << "only the last piece may run over the wait";
    const uint64_t slice = asked < 200 ? asked : asked > 1000 ? 500 : 100;
    // The first piece fills its slice and runs 30 ms over; five more take 70 ms each. That is 150
    // + 30 = 180 for 150 ms, 100 + 30 + 350 = 480 for 800 and 500 + 30 + 350 = 880 for 3000.
    EXPECT_EQ(worked, slice + 30 + (asked < 200 ? 0 : 5 * 70));
    if (asked >= 200) {
      uint64_t previous = start;
      pumpTicks.push_back(end);
      for (uint64_t tick : pumpTicks) {
        EXPECT_LE(tick - previous, std::max<uint64_t>(200, slice) + 30);
        previous = tick;
      }
    }
    const int before = pieces;
    SleepResponsive(asked);
    // The 150 ms wait had room for one piece, so work is left and one more runs; the longer waits
    // had used up all six.
    EXPECT_EQ(pieces, asked < 200 ? before + 1 : before) << "work that is done is not asked again";
  }
}

TEST_F(PumpTest, AFailingWaitWorkIsDroppedAndTheOuterScopeResumesAfterTheInner) {
  Advance(2000);
  std::vector<char> calls;
  {
    const TWaitWorkScope outer([&](uint64_t) {
      calls.push_back('o');
      return true;
    });
    {
      const TWaitWorkScope inner([&](uint64_t) -> bool {
        calls.push_back('i');
        throw std::runtime_error("work");
      });
      SleepResponsive(150);
      EXPECT_EQ(calls, std::vector<char>{'i'});
      SleepResponsive(150);
      EXPECT_EQ(calls, (std::vector<char>{'i', 'o'})) << "the failed work is done with, the outer's runs";
    }
    calls.clear();
    std::thread([] { SleepResponsive(150); }).join();
    EXPECT_TRUE(calls.empty()) << "other threads only sleep";
    // The inner scope has ended, and the outer work, which returned true, is still there to be
    // called.
    SleepResponsive(150);
    EXPECT_EQ(calls, std::vector<char>{'o'});
  }
  calls.clear();
  Sleeps().clear();
  SleepResponsive(150);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Sleeps(), std::vector<uint32_t>{150}) << "without work, the plain sleep";
}

// A scope made on another thread stays that thread's: the main thread's waits
// never run its work, and the main thread's own scope keeps its place.
TEST_F(PumpTest, AScopeMadeOnAnotherThreadHandsTheMainThreadNothing) {
  Advance(2000);
  std::vector<char> calls;
  const TWaitWorkScope mainScope([&](uint64_t) {
    calls.push_back('m');
    return true;
  });
  // The two promises fix the order: the first wait on the main thread runs while the other
  // thread's scope exists, the second after that thread has ended. Both must call only the main
  // thread's work.
  std::promise<void> made, waited;
  std::thread worker([&] {
    const TWaitWorkScope other([&](uint64_t) {
      calls.push_back('o');
      return true;
    });
    made.set_value();
    waited.get_future().wait();
  });
  made.get_future().wait();
  SleepResponsive(150);
  waited.set_value();
  worker.join();
  SleepResponsive(150);
  EXPECT_EQ(calls, (std::vector<char>{'m', 'm'}));
}

}  // namespace
