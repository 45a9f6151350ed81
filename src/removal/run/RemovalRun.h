#pragma once
// The removal run: what follows a click of "Start Uninstallation" in the
// removal mode, from the data check to the reboot or the re-scan, with its
// waits, re-run and retry and each program's two passes. The run works on the
// dialog's model (its fields are the run's state), reaches the windows through
// TRunHost and the other parts of the removal through TRunSteps.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/text/Text.h"
#include "removal/run/RunHost.h"
#include "removal/run/RunSteps.h"

class TApp;
class TRemovalScope;
class TShowDataModel;

// <windows.h> makes ExitWindows a macro; here it is the run's own name.
#pragma push_macro("ExitWindows")
#undef ExitWindows

class TRemovalRun {
 public:
  TRemovalRun(TShowDataModel& model, TRunHost& host, TRunSteps steps);

  // The whole run. A click while a run is in progress starts nothing.
  void btnUninstallClick();
  bool Running() const { return FRunning; }

  // Waiting, re-run and retry.
  bool IsAnythingRunning();
  void Uninstall_PostProcess_DelayIfNeeded(int32_t MaxSeconds);
  bool AllPathsGone();
  void Uninstall_PostProcess_ReRunBatch();
  void Uninstall_PostProcess_RetryFailed();

  // Each program's two passes.
  void Uninstall_PreProcess(TApp& App);
  void Uninstall_PostProcess(TApp& App);

  // Asks Windows to end the session; true when it took the request.
  bool ExitWindows(uint32_t Flags);

  // The confirmation's text for the names and the boxes.
  Text ConfirmationText();
  // FCurPathIdx × 100 / FMaxPathIdx, rounded half to even.
  int32_t ProgressPercent() const;
  // The statistics block, one line each; `runtimeSeconds` since the run's start.
  std::vector<Text> StatisticsLines(uint64_t runtimeSeconds) const;

  TRunSteps& Steps() { return FSteps; }
  TShowDataModel& Model() { return FModel; }
  TRunHost& Host() { return FHost; }

 private:
  enum class TPass { Pre, Post };
  void RunPass(TApp& App, TPass pass);
  void TakeItem(TApp& App, TextView item, TPass pass, const std::function<void(TextView)>& operation);
  void DeleteShortcuts(TApp& App);
  // What the list shows as the run starts, and what the programs that stay hold.
  void FillScope(TRemovalScope& scope);
  void FillCombinedPathList();
  void Finish();
  void LOG(TextView text);

  TShowDataModel& FModel;
  TRunHost& FHost;
  TRunSteps FSteps;
  bool FRunning = false;
};

// The program of `appID` while the store holds it; none for an unknown AppID
// or an empty name. Held for the step, as the step pumps messages.
std::shared_ptr<TApp> ProgramOf(TextView appID);

#pragma pop_macro("ExitWindows")
