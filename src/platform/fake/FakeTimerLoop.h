#pragma once
// The utility window's loop on the fake clock: waiting for a message moves
// the clock to the next timer due or the next thing the test has scheduled.
#include <deque>
#include <functional>
#include <map>

#include "platform/TimerLoop.h"
#include "platform/fake/FakeClock.h"

namespace platform {

// Not safe across threads.
class FakeTimerLoop : public TimerLoop {
 public:
  explicit FakeTimerLoop(FakeClock& clock) : FClock(clock) {}

  Status Open() override;
  void Close() override;
  Status StartTimer(uint64_t id, uint32_t periodMs) override;
  void StopTimer(uint64_t id) override { FTimers.erase(id); }
  Status Post(uint32_t message, uint64_t param) override;
  void PostQuit() override { FQueue.push_back({LoopEvent::Kind::Quit, 0, 0, true}); }
  void RepostQuit(uint64_t exitCode) override {
    repostedQuits.push_back(exitCode);
    QuitFromElsewhere(exitCode);
  }
  LoopEvent Next() override;

  // Runs `action` when the clock reaches `tick` (another window's message).
  void At(uint64_t tick, std::function<void()> action) { FScheduled.emplace(tick, std::move(action)); }
  // A quit that someone else posted to the thread.
  void QuitFromElsewhere(uint64_t exitCode) { FQueue.push_back({LoopEvent::Kind::Quit, 0, exitCode, false}); }
  bool IsOpen() const { return FOpen; }
  bool HasTimer(uint64_t id) const { return FTimers.count(id) != 0; }

  bool failOpen = false;
  bool failTimers = false;
  std::vector<uint64_t> repostedQuits;

 private:
  struct Timer {
    uint32_t period;
    uint64_t due;
  };
  FakeClock& FClock;
  bool FOpen = false;
  std::map<uint64_t, Timer> FTimers;
  std::deque<LoopEvent> FQueue;
  std::multimap<uint64_t, std::function<void()>> FScheduled;
};

}  // namespace platform
