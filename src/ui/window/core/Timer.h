#pragma once
// A timer on the user-interface thread, as the platform's timer component:
// it fires OnTimer every Interval milliseconds while enabled. The service
// behind it is the Windows message queue once installed; natively a manual
// service lets tests fire timers themselves. User-interface thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/window/core/Component.h"

namespace ui {

class Timer;

class TimerService {
 public:
  virtual ~TimerService() = default;
  virtual void Start(Timer& timer) = 0;
  virtual void Stop(Timer& timer) = 0;
};

// Keeps the running timers; FireAll fires each once, as one round of ticks.
class ManualTimerService : public TimerService {
 public:
  void Start(Timer& timer) override;
  void Stop(Timer& timer) override;
  bool Running(const Timer& timer) const;
  void FireAll();

 private:
  std::vector<Timer*> FRunning;
};

TimerService& CurrentTimerService();
// Installs `service` (not owned) and answers the previous one; nullptr restores the manual one.
TimerService* SetTimerService(TimerService* service);

class Timer : public Component {
 public:
  explicit Timer(Component* owner, uint32_t interval = 1000, bool enabled = true);
  ~Timer() override;

  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  // Called by the service on each tick.
  void Fire();

  std::function<void(Timer& sender)> OnTimer;

 private:
  void Restart();

  uint32_t FInterval;
  bool FEnabled;
  bool FStarted = false;
  TimerService* FService = nullptr;
};

}  // namespace ui
