#pragma once
// The vendor uninstaller step of a removal run's first round: the program's
// own uninstall command run under the wizard automation, with the running
// programs closed around it when the user asked for it. Works on the dialog's
// model and reports through the run's host. User-interface thread only.
#include <cstdint>
#include <functional>

#include "foundation/text/Text.h"
#include "removal/automation/UninstallerLaunch.h"
#include "removal/run/RunHost.h"
#include "removal/run/RunSteps.h"

class TApp;
class TShowDataModel;

// The automation as this step uses it; the program's table passes the real
// one. A value: not shared between threads.
struct TAutomationDoor {
  std::function<bool()> IsReady;
  // Returns when the run has ended, with how the start of its command went;
  // raises EAutomationError when the run cannot begin. `perUserCommand`: the
  // command came from a per-user uninstall entry.
  std::function<TUninstallerLaunch(TextView cmdLine, bool hideWindows, bool autoBrowserKill, int32_t maxIdleTime,
                                   int32_t wndSearchInterval, int32_t ctrlSearchInterval, TextView fallbackExe,
                                   bool perUserCommand)>
      Begin;
  // Whether the last run's uninstaller, or a process it started, still runs; none: never.
  std::function<bool()> TreeRunning;
};
TAutomationDoor RealAutomation();

class TVendorUninstaller {
 public:
  // `steps`: the helper scripts' operations; `closePrograms(anyProgram)`: the
  // closing of running programs, with no program given or after this one's uninstaller.
  TVendorUninstaller(TShowDataModel& model, TRunHost& host, TRunSteps steps,
                     std::function<void(bool anyProgram)> closePrograms, TAutomationDoor automation);

  void Uninstall_Automate(TApp& App);

 private:
  bool WaitForAutomation(uint64_t start);
  void WaitForUninstallerTree(const TApp& App, uint64_t start);
  bool AutoBrowserKill(const TApp& App);

  TShowDataModel& FModel;
  TRunHost& FHost;
  TRunSteps FSteps;
  std::function<void(bool)> FClosePrograms;
  TAutomationDoor FAutomation;
};
