/*
 * Runs one program's uninstall command through the automation and waits for its processes to end.
 * Uninstall_Automate sets the order: prune or save the helper scripts, prepare the command, wait
 * for readiness, close programs if asked, launch, wait for the process tree, close programs again
 * and advance the progress. The script lists and the progress index live in the shared model.
 * Script steps and automation are reached through callables handed to the constructor, so this
 * code doesn't depend on the real ones.
 */
#include "removal/vendor/VendorUninstaller.h"

#include <optional>

#include "engine/model/record/App.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/PendingMessages.h"
#include "removal/run/ProgressPercent.h"
#include "removal/vendor/UninstallCommandLine.h"

namespace {

// Counted from the start of Uninstall_Automate, so pruning and saving the scripts use up part of
// it.
constexpr uint64_t kReadyWaitMs = 30000;
constexpr uint32_t kWaitingScriptTimeoutMs = 300000;
constexpr int32_t kStepsPerUninstaller = 20;
// Used twice: as the idle limit given to the automation and as the limit of the wait for the
// process tree. A change here moves both.
constexpr int32_t kMaxIdleTimeMs = 60000;
constexpr int32_t kWndSearchIntervalMs = 700;
constexpr int32_t kCtrlSearchIntervalMs = 800;
constexpr uint32_t kTreePollMs = 500;

uint64_t NowMs() { return platform::Current().clock().TickCount64(); }

}  // namespace

TAutomationDoor RealAutomation() {
  return {[] { return IsAutomationReady(); },
          [](TextView cmdLine, bool hideWindows, bool autoBrowserKill, int32_t maxIdleTime, int32_t wndSearchInterval,
             int32_t ctrlSearchInterval, TextView fallbackExe, bool perUserCommand) {
            Automation_Begin(cmdLine, hideWindows, autoBrowserKill, maxIdleTime, wndSearchInterval,
                             ctrlSearchInterval, nullptr, fallbackExe, perUserCommand);
            // The outcome is left in the global automator, so it has to be read right after the
            // run, before another one replaces it.
            return GLOB_Automator.LastLaunch;
          },
          [] { return IsUninstallerTreeRunning(); }};
}

// The model and the host are kept by reference and must outlive this object; the callables are
// owned.
TVendorUninstaller::TVendorUninstaller(TShowDataModel& model, TRunHost& host, TRunSteps steps,
                                       std::function<void(bool)> closePrograms, TAutomationDoor automation)
    : FModel(model),
      FHost(host),
      FSteps(std::move(steps)),
      FClosePrograms(std::move(closePrograms)),
      FAutomation(std::move(automation)) {}

// The ready test comes first; the time is checked after each turn, so a long
// script run can stretch the wait.
bool TVendorUninstaller::WaitForAutomation(uint64_t start) {
  while (!FAutomation.IsReady()) {
    if (!FModel.FBatFilename.empty()) FSteps.RunBatFile(FModel.FBatFilename, kWaitingScriptTimeoutMs);
    ProcessPendingMessages();
    platform::Current().clock().Sleep(1000);
    if (NowMs() - start > kReadyWaitMs) break;
  }
  // Asked once more, because the automation may have become ready during the last turn before the
  // time ran out.
  return FAutomation.IsReady();
}

// The automation gives up after its own limit; an uninstaller (or the copy it
// started in the temp folder) that still runs would then delete or rewrite
// while the clean-up works. The wait ends with the automation's idle limit
// after the launch.
void TVendorUninstaller::WaitForUninstallerTree(const TApp& App, uint64_t start) {
  if (!FAutomation.TreeRunning) return;
  bool running = FAutomation.TreeRunning();
  // `start` is the moment of launch, not of this call, so the automation's own run counts. After a
  // run of 45 s about 15 s of waiting remain; after 70 s the loop is not entered and the first
  // reading decides the message.
  while (running && NowMs() - start < static_cast<uint64_t>(kMaxIdleTimeMs)) {
    ProcessPendingMessages();
    platform::Current().clock().Sleep(kTreePollMs);
    running = FAutomation.TreeRunning();
  }
  const Text seconds = IntToStr(static_cast<int64_t>((NowMs() - start) / 1000));
  FModel.LOG(running ? u"Uninstall_Automate: stopped waiting for the uninstaller after " + seconds + u" s, it still runs: " +
                           App.Name()
                     : u"Uninstall_Automate: the uninstaller's processes ended after " + seconds + u" s: " + App.Name());
}

// The result goes to the automation as its browser flag. A program whose own name contains a
// browser's, such as "Mozilla Firefox", answers false, so that browser closing doesn't hit the
// program being uninstalled.
bool TVendorUninstaller::AutoBrowserKill(const TApp& App) {
  if (platform::Current().debugger().IsAttached() || !FHost.AutoKillChecked()) return false;
  for (const TextView browser : {u"firefox", u"chrome", u"edge", u"opera"})
    if (FastContainsText(browser, App.Name())) return false;
  return true;
}

void TVendorUninstaller::Uninstall_Automate(TApp& App) {
  const uint64_t start = NowMs();
  // Pruning edits the list in place and answers true when nothing in it needs a run, so the save
  // is skipped then and otherwise writes only the rows left.
  if (!FSteps.PruneBatRows(FModel.FBatFile)) FSteps.SaveScript(FModel.FBatFile, FModel.FBatFilename);
  if (!FSteps.PruneRegRows(FModel.FRegFile)) FSteps.SaveScript(FModel.FRegFile, FModel.FRegFilename);

  // A command that may not run is refused before anything waits for it.
  const std::optional<TPreparedUninstall> prepared = PrepareUninstallCommandLine(App.UninstalString(), App.UninstalExe());
  if (!prepared) {
    FModel.LOG(u"Uninstall_Automate REFUSED: " + App.Name());
    return;
  }
  // Like the refusal above, this exit closes no programs and leaves the progress index where it
  // was.
  if (!WaitForAutomation(start)) {
    FModel.LOG(u"Uninstall_Automate SKIPPED: " + App.Name());
    return;
  }
  const Text uninstaller = App.UninstalExe().empty() ? App.UninstalString() : App.UninstalExe();
  FHost.UI_UninstallProgress_Report(App.Name(), uninstaller, 1);
  // Read once, so the closing before and the closing after the run stay paired even if the box
  // changes while messages are processed.
  const bool autoKill = FHost.AutoKillChecked();
  if (autoKill) FClosePrograms(true);
  FHost.UI_UninstallProgress_Report(App.Name(), uninstaller,
                                    ProgressPercentOf(FModel.FCurPathIdx, FModel.FMaxPathIdx));
  // A fresh time stamp: with `start`, the preparation and the wait for readiness would eat into
  // the tree wait.
  const uint64_t launched = NowMs();
  // An exception from Begin is not caught here; it skips the second closing and the progress step
  // and reaches the caller.
  const TUninstallerLaunch launch =
      FAutomation.Begin(prepared->FCmdLine, true, AutoBrowserKill(App), kMaxIdleTimeMs, kWndSearchIntervalMs,
                        kCtrlSearchIntervalMs, prepared->FFallbackExe, App.UninstallStringPerUser());
  // The clean-up goes on without the uninstaller.
  if (launch == TUninstallerLaunch::NoUnelevatedToken)
    FModel.LOG(u"Uninstall_Automate NOT STARTED, no unelevated token for its command: " + App.Name());
  else
    WaitForUninstallerTree(App, launched);
  if (autoKill) FClosePrograms(false);

  ProcessMessagesThrottled(u"Uninstall_Automate");
  // Counted even when the command was not started, so the progress still moves past this step.
  FModel.FCurPathIdx += kStepsPerUninstaller;
  FHost.UI_UninstallProgress_Report(App.Name(), App.UninstalString(),
                                    ProgressPercentOf(FModel.FCurPathIdx, FModel.FMaxPathIdx));
}
