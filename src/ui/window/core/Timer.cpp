/*
 * Ties each timer to the service that was current when it last started. The constructor and both
 * setters go through Restart, which stops a running timer first, so a new interval begins afresh.
 * Ticks come back from the service through Fire.
 */
#include "ui/window/core/Timer.h"

#include <algorithm>

#include "ui/window/core/CallbackErrors.h"

namespace ui {

namespace {
ManualTimerService& DefaultService() {
  static ManualTimerService service;
  return service;
}
TimerService* g_service = nullptr;
}  // namespace

void ManualTimerService::Start(Timer& timer) {
  // A timer is listed once at most, so one round cannot fire it twice.
  if (!Running(timer)) FRunning.push_back(&timer);
}

void ManualTimerService::Stop(Timer& timer) {
  FRunning.erase(std::remove(FRunning.begin(), FRunning.end(), &timer), FRunning.end());
}

bool ManualTimerService::Running(const Timer& timer) const {
  return std::find(FRunning.begin(), FRunning.end(), &timer) != FRunning.end();
}

void ManualTimerService::FireAll() {
  // A handler may stop or start timers; fire the ones running now that still run.
  const std::vector<Timer*> round = FRunning;
  for (Timer* timer : round) {
    // Running compares addresses, so a timer that an earlier handler destroyed is passed over: its
    // destructor has taken it off the list.
    if (Running(*timer)) timer->Fire();
  }
}

TimerService& CurrentTimerService() { return g_service != nullptr ? *g_service : DefaultService(); }

TimerService* SetTimerService(TimerService* service) {
  TimerService* previous = g_service;
  g_service = service;
  return previous;
}

Timer::Timer(Component* owner, uint32_t interval, bool enabled)
    : Component(owner), FInterval(interval), FEnabled(enabled) {
  Restart();
}

Timer::~Timer() {
  if (FStarted) FService->Stop(*this);
}

void Timer::SetInterval(uint32_t value) {
  if (value == FInterval) return;
  FInterval = value;
  Restart();
}

void Timer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Restart();
}

void Timer::Restart() {
  if (FStarted) {
    FService->Stop(*this);
    FStarted = false;
  }
  // An interval of 0 leaves an enabled timer stopped.
  if (FEnabled && FInterval > 0) {
    // Remembered so that Stop reaches the service that started the timer, even after
    // SetTimerService; that service must outlive the running timer.
    FService = &CurrentTimerService();
    FService->Start(*this);
    FStarted = true;
  }
}

void Timer::Fire() {
  if (FEnabled && OnTimer) GuardedCall(u"timer", [this] { OnTimer(*this); });
}

}  // namespace ui
