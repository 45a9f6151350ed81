/*
 * Judges a tick by ordered tests: stopping comes first, then the reasons to wait, and a click is
 * what remains.
 */
#include "ui/mainwindow/UninstallWatchdog.h"

TWatchdogStep WatchdogStep(const TWatchdogInput& in) {
  if (in.AppClosing || in.State != asUninstalling) return TWatchdogStep::wsDisable;
  // A clock behind the start waits, since the unsigned difference below would wrap.
  if (in.UninstallStarted < 10 || in.Now < in.UninstallStarted) return TWatchdogStep::wsWait;
  const uint64_t elapsedSeconds = (in.Now - in.UninstallStarted) / 1000;
  if (in.DebuggerAttached || elapsedSeconds <= 5) return TWatchdogStep::wsWait;
  if (in.LastMouseAutoMove >= 10 &&
      (in.Now < in.LastMouseAutoMove || in.Now - in.LastMouseAutoMove <= WatchdogClickPauseMs))
    return TWatchdogStep::wsWait;
  return TWatchdogStep::wsClick;
}
