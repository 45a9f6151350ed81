#pragma once
// The removal's watchdog: on each tick, whether to stop the timer, do nothing,
// or give the desktop a simulated click, by the removal's start, the last
// click and the clock. Pure: safe across threads.
#include <cstdint>

#include "ui/mainwindow/AppState.h"

struct TWatchdogInput {
  bool AppClosing = false;
  TAppState State = asInit;
  uint64_t UninstallStarted = 0;  // tick of the removal's start; below 10: none
  uint64_t LastMouseAutoMove = 0;  // tick of the last click (the start-up tick at first)
  uint64_t Now = 0;
  bool DebuggerAttached = false;
};

enum class TWatchdogStep : uint8_t { wsDisable, wsWait, wsClick };

// Clicks at most once a minute, never in the first 6 seconds of a removal.
inline constexpr uint64_t WatchdogClickPauseMs = 60000;

TWatchdogStep WatchdogStep(const TWatchdogInput& input);
