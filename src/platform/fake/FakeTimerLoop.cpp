/*
 * Plays a message loop without real waiting. Next hands out queued events first; with none queued,
 * it moves the clock to the earliest timer or scheduled action.
 */
#include "platform/fake/FakeTimerLoop.h"

#include <algorithm>

namespace platform {

Status FakeTimerLoop::Open() {
  if (failOpen) return Status::Failed;
  FOpen = true;
  return Status::Ok;
}

void FakeTimerLoop::Close() {
  FOpen = false;
  FTimers.clear();
  // Quits stay queued, because they belong to the thread and not to the window.
  std::erase_if(FQueue, [](const LoopEvent& e) { return e.kind == LoopEvent::Kind::Message; });
}

Status FakeTimerLoop::StartTimer(uint64_t id, uint32_t periodMs) {
  if (!FOpen || failTimers) return Status::Failed;
  FTimers[id] = {periodMs, FClock.TickCount64() + periodMs};
  return Status::Ok;
}

Status FakeTimerLoop::Post(uint32_t message, uint64_t param) {
  if (!FOpen) return Status::Failed;
  FQueue.push_back({LoopEvent::Kind::Message, message, param, false});
  return Status::Ok;
}

LoopEvent FakeTimerLoop::Next() {
  if (!FQueue.empty()) {
    LoopEvent e = FQueue.front();
    FQueue.pop_front();
    return e;
  }
  auto timer = std::min_element(FTimers.begin(), FTimers.end(),
                                [](auto& a, auto& b) { return a.second.due < b.second.due; });
  const bool haveTimer = timer != FTimers.end();
  const bool haveScheduled = !FScheduled.empty();
  if (!haveTimer && !haveScheduled) return {LoopEvent::Kind::Failed};
  const uint64_t now = FClock.TickCount64();
  // On a tie the scheduled action goes before the timer.
  if (haveScheduled && (!haveTimer || FScheduled.begin()->first <= timer->second.due)) {
    auto next = FScheduled.begin();
    auto action = std::move(next->second);
    FClock.Set(std::max(now, next->first));
    // Erased before it runs, so the action may itself schedule more.
    FScheduled.erase(next);
    action();
    return {LoopEvent::Kind::Dispatched};
  }
  FClock.Set(std::max(now, timer->second.due));
  // Counted from the clock, not the old due time: due 1000, period 100, clock 1250 gives 1350, and
  // missed ticks are dropped.
  timer->second.due = FClock.TickCount64() + timer->second.period;
  return {LoopEvent::Kind::Timer, timer->first};
}

}  // namespace platform
