/*
 * Advances the progress display one step per call and lets the window handle messages between scan
 * steps. A step shows GLOB_ProgressPath, adds a mode-dependent amount to GLOB_ProgressVal, updates
 * bar and taskbar, then pumps messages and, on request, plays a closing animation. Because the
 * pump can run handlers that step again, gInProgress makes a nested call return at once. The scan
 * driver calls the Safe form, which keeps display errors out of the scan.
 */
#include "engine/discovery/scan/ScanProgress.h"

#include <cmath>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "platform/Machine.h"
#include "platform/MessagePump.h"

TProgressBarSink* GLOB_ProgressBar = nullptr;
TProgressEditSink* GLOB_ProgressEdit = nullptr;
TTaskbarSink* GLOB_Taskbar = nullptr;
// The scan's start step sets this to 0, so the step the driver makes just before it does not count
// towards the new total.
int32_t GLOB_ProgressVal = 0;

namespace {

bool gInProgress = false;

// Cleared on every way out, so a failing display cannot leave the step locked.
class TReentranceGuard {
 public:
  TReentranceGuard() { gInProgress = true; }
  ~TReentranceGuard() { gInProgress = false; }
  TReentranceGuard(const TReentranceGuard&) = delete;
  TReentranceGuard& operator=(const TReentranceGuard&) = delete;
};

int32_t StepSize(TScanMode mode) {
  switch (mode) {
    case TScanMode::smNormal: return 1;
    case TScanMode::smFast: return 2;
    case TScanMode::smFaster: return 3;
    case TScanMode::smInstant: return 5;
  }
  return 1;
}

void LetApplicationProcessMessages() {
  if (platform::MessagePump* pump = platform::CurrentMessagePump()) pump->ProcessMessages();
}

void Sleep(uint32_t milliseconds) { platform::Current().clock().Sleep(milliseconds); }

// The bar is read again after every pump: a handler may have closed the
// window that owns it (GLOB_ProgressBar is then cleared).
void PlayFillAnimation() {
  TProgressBarSink* start = GLOB_ProgressBar;
  if (!start) return;
  // Integer division rounds down: from 93 of 100 the increment is 1, five rounds ask for 98, and
  // the jump to MaxValue after the loop closes the gap. A quotient of 0 is raised to 1 so the bar
  // still moves.
  const int32_t increment = std::max<int32_t>(1, (start->MaxValue() - start->Value()) / 5);
  for (int32_t i = 0; i < 5; ++i) {
    ProcessMessagesThrottled(u"InstalledApps_IncProgress");
    TProgressBarSink* bar = GLOB_ProgressBar;
    if (!bar) return;
    bar->SetValue(bar->Value() + increment);
    if (GLOB_Taskbar) GLOB_Taskbar->SetProgressValue(bar->Value(), bar->MaxValue());
    LetApplicationProcessMessages();
    Sleep(200);
  }
  TProgressBarSink* bar = GLOB_ProgressBar;
  if (!bar) return;
  bar->SetValue(bar->MaxValue());
  if (GLOB_Taskbar) GLOB_Taskbar->SetProgressValue(bar->MaxValue(), bar->MaxValue());
  for (int32_t i = 0; i < 5; ++i) {
    Sleep(100);
    LetApplicationProcessMessages();
    ProcessMessagesThrottled(u"InstalledApps_IncProgress");
  }
  if (GLOB_Taskbar) GLOB_Taskbar->SetProgressState(TTaskbarProgressState::tbpsNone);
}

}  // namespace

void InstalledApps_IncProgress(bool final) {
  // Steps made with no path set, or with no bar further down, return before GLOB_ProgressVal
  // changes and are not made up later.
  if (gInProgress || GLOB_ProgressPath.empty()) return;
  TReentranceGuard guard;
  if (GLOB_ProgressEdit && GLOB_ProgressPath.size() > 3 && GLOB_ProgressEdit->GetText() != GLOB_ProgressPath)
    GLOB_ProgressEdit->SetText(GLOB_ProgressPath);
  TProgressBarSink* bar = GLOB_ProgressBar;
  if (!bar) return;
  GLOB_ProgressVal += StepSize(GLOB_ScanMode);
  bar->SetValue(static_cast<int32_t>(std::lround(GLOB_ProgressVal * 100.0 / kProgressScale)));
  if (GLOB_ProgressVal > kProgressScale)
    GLOB_DiagMessages->Add(u"Invalid GLOB_ProgressVal: " + IntToStr(GLOB_ProgressVal));
  if (GLOB_Taskbar) {
    GLOB_Taskbar->SetProgressState(TTaskbarProgressState::tbpsNormal);
    GLOB_Taskbar->SetProgressValue(GLOB_ProgressVal, kProgressScale);
  }
  ProcessMessagesThrottled(u"InstalledApps_IncProgress");
  if (final) PlayFillAnimation();
}

// The text argument is ignored; the path shown comes from GLOB_ProgressPath.
void InstalledApps_IncProgressSafe(TextView, bool final) {
  try {
    InstalledApps_IncProgress(final);
  } catch (...) {
    // The display must never fail the scan.
  }
}
