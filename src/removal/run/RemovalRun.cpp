// The run's order: data check, confirmation, the main scripts, the progress
// display, the restore point, the two rounds, the finish, the statistics, and
// the reboot or the re-scan.
#include "removal/run/RemovalRun.h"

#include <memory>

#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/SplitJoin.h"
#include "platform/Machine.h"
#include "removal/deletion/RemovalScope.h"
#include "removal/restore/RestorePointForRemoval.h"
#include "removal/run/ProgressPercent.h"
#include "removal/review/ShowDataModel.h"

#pragma push_macro("ExitWindows")
#undef ExitWindows

namespace {

constexpr TextView kMainTag = u"Main";
constexpr uint32_t kFinalPauseMs = 2000;

// Clears the flag on every way out of the run, exceptions included.
class TRunningGuard {
 public:
  // Holds a reference to the caller's flag, which therefore has to outlive the guard. The run
  // passes its own member FRunning.
  explicit TRunningGuard(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TRunningGuard() { FFlag = false; }
  TRunningGuard(const TRunningGuard&) = delete;
  TRunningGuard& operator=(const TRunningGuard&) = delete;

 private:
  bool& FFlag;
};

// Strips blanks and commas from both ends and leaves those in the middle: ", A, B, " becomes "A,
// B". A text of nothing else is emptied by the first loop, and the second then stops at once.
Text TrimBlanksAndCommas(Text text) {
  const auto trimmed = [](char16_t c) { return c == u' ' || c == u','; };
  while (!text.empty() && trimmed(text.back())) text.pop_back();
  size_t start = 0;
  while (start < text.size() && trimmed(text[start])) ++start;
  return text.substr(start);
}

// Any error of one step ends that step only.
template <typename F>
void Trapped(F&& step) {
  // Catches everything, not just standard exceptions, and logs nothing, so a step that must leave
  // a trace has to log by itself.
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

// The first entry with this AppID decides: if its name is empty the answer is none, and the search
// does not go on.
std::shared_ptr<TApp> ProgramOf(TextView appID) {
  for (std::shared_ptr<TApp>& app : AppListSnapshot())
    if (app->AppID() == appID) return app->Name().empty() ? nullptr : app;
  return nullptr;
}

TRemovalRun::TRemovalRun(TShowDataModel& model, TRunHost& host, TRunSteps steps)
    : FModel(model), FHost(host), FSteps(std::move(steps)) {}

void TRemovalRun::LOG(TextView text) { FModel.LOG(text); }

// With 8 planned steps, step 1 gives 12.5 and shows 12, while step 3 gives 37.5 and shows 38.
int32_t TRemovalRun::ProgressPercent() const {
  return ProgressPercentOf(FModel.FCurPathIdx, FModel.FMaxPathIdx);
}

Text TRemovalRun::ConfirmationText() {
  // An empty name at either end of the list would leave a dangling separator, as in "A, ", which
  // the trimming removes.
  const Text names = TrimBlanksAndCommas(JoinStrings(u", ", FModel.FAppNames.Strings(), 0x7FFFFFFF));
  Text message = FHost.Translate(
      u"You are about to uninstall: {1}<br><br>Please notice that Sweepnova does not create any backups.<br><br>This "
      u"is your final confirmation: Have you carefully reviewed the list of data to be removed and wish to start the "
      u"uninstallation?",
      u"Uninstaller.confirm-uninstall-ex-x", std::vector<Text>{names});
  // Each extra paragraph appears only while its box is ticked, and names the box by its current
  // caption so that the user can find it.
  if (FHost.AutoKillChecked())
    message += u"\r\n\r\n" + FHost.Translate(u"All running software will be automatically closed. This is "
                                             u"recommended. However, if you don't want this to happen, you can "
                                             u"uncheck the \"{1}\" option.",
                                             u"uninstaller.extra-confirm-close-all",
                                             std::vector<Text>{FHost.AutoKillCaption()});
  if (FHost.AutoRebootChecked())
    message += u"\r\n\r\n" + FHost.Translate(u"After the uninstallation is complete, the computer will be "
                                             u"restarted. This is recommended. However, if you don't want the "
                                             u"computer to be restarted, you can uncheck the \"{1}\" option.",
                                             u"uninstaller.extra-confirm-reboot",
                                             std::vector<Text>{FHost.AutoRebootCaption()});
  return message;
}

// Both failure lists are dereferenced without a check, so the model must hold them before this is
// called.
std::vector<Text> TRemovalRun::StatisticsLines(uint64_t runtimeSeconds) const {
  const TStringList& fsFail = *FModel.FStats_FS_Fail;
  const TStringList& regFail = *FModel.FStats_REG_Fail;
  std::vector<Text> lines{
      u"> Runtime: " + IntToStr(static_cast<int64_t>(runtimeSeconds)) + u" seconds",
      u"> Internal errors: " + IntToStr(FModel.FStats_IntErrors),
      u"> Bat files run: " + IntToStr(FModel.FStats_BatsRun),
      u"> Files and folders deleted: " + IntToStr(FModel.FStats_FS_Del),
      u"> Reg data deleted: " + IntToStr(FModel.FStats_REG_Del),
      u"> Delete failed: " + IntToStr(fsFail.Count()) + u" FS and " + IntToStr(regFail.Count()) + u" REG",
  };
  for (const auto& [head, list] : {std::pair<TextView, const TStringList*>{u"FStats_FS_Fail: ", &fsFail},
                                   std::pair<TextView, const TStringList*>{u"FStats_REG_Fail: ", &regFail}}) {
    // A heading appears only when entries follow it, so a run without failures ends with the
    // totals.
    if (list->Count() == 0) continue;
    lines.emplace_back(head);
    for (const Text& entry : list->Strings()) lines.push_back(entry);
  }
  return lines;
}

bool TRemovalRun::ExitWindows(uint32_t Flags) { return platform::Current().power().EndSession(Flags); }

// Builds one list of the paths of all selected programs, each path once, and stores it in the
// model. It runs before the first uninstaller, while the programs' lists are still as the user saw
// them chosen.
void TRemovalRun::FillCombinedPathList() {
  TStringList combined;
  combined.SetSorted(true);
  combined.SetDuplicates(TDuplicates::dupIgnore);
  for (const Text& appID : FModel.FAppList.Strings()) {
    const std::shared_ptr<TApp> app = ProgramOf(appID);
    if (!app) continue;
    // The potential lists whatever the dialog showed: a path that stays only costs a retry.
    for (const TItemList* list : {&app->Files(), &app->Dirs(), &app->RegKeys(), &app->RegEntries(),
                                    &app->PotDataKeys(), &app->PotDataDirs(), &app->PotDataEntries(),
                                    &app->PotDataFiles()}) {
      for (const Text& item : list->Strings()) {
        int32_t at = 0;
        // The lookup goes first, so a path that several programs share is not checked again once
        // it is in. `at` only receives the position and is not used.
        if (!combined.Find(item, at) && FSteps.CannotBeRemoved(item)) combined.Add(item);
      }
    }
  }
  // The log gains these paths after whatever it already holds, while FAllAppPaths is replaced, so
  // it describes this run alone.
  AppendStrings(FModel.FUninstallLog, combined);
  FModel.FAllAppPaths.Clear();
  AppendStrings(FModel.FAllAppPaths, combined);
}

// Runs once after the passes of all programs. The steps share one trap, unlike the rounds: an
// exception in one of them ends the finish there, and the run continues with the statistics.
void TRemovalRun::Finish() {
  try {
    // Read once, so the closing before and after the clean-up follows the same answer.
    const bool autoKill = FHost.AutoKillChecked();
    if (autoKill) FSteps.KillAllRunningProcesses();
    FSteps.Uninstall_PostProcess_ExeFileRegEntries(*this);
    FSteps.Uninstall_PostProcess_TempDirs(*this);
    FSteps.Uninstall_PostProcess_All_MainDirs(*this);
    FSteps.Uninstall_PostProcess_All_SetupAutoBatchFile(*this);
    FSteps.Uninstall_PostProcess_All_FromMemo(*this);
    // The re-run comes after the clean-up steps and before the retry, and the boot-time step comes
    // last of the deletions, when the earlier attempts have had their turn.
    Uninstall_PostProcess_ReRunBatch();
    Uninstall_PostProcess_RetryFailed();
    FSteps.Uninstall_PostProcess_DeleteAtReboot(*this);
    Uninstall_PostProcess_DelayIfNeeded(30);
    if (autoKill) FSteps.KillAllRunningProcesses();
  } catch (...) {
  }
}

void TRemovalRun::btnUninstallClick() {
  // A click that arrives while the run pumps messages (the dialog and its
  // button are still shown until step 7) would start a run inside the run.
  if (FRunning) return;
  TRunningGuard running(FRunning);
  platform::Machine& machine = platform::Current();

  const Text memo = FHost.MemoText();
  // The list must show at least one drive path, such as C:\Tools, or one registry key. Headings
  // alone count as nothing selected.
  if (!FastContainsText(u":\\", memo) && !FastContainsText(u"hkey_", memo)) {
    FHost.ShowMessage(FHost.Translate(u"Please choose at least one software.", u"Uninstaller.error-nothing-selected"));
    FHost.HideDialog();
    return;
  }
  // Anything but Yes leaves the dialog open. Up to here no counter, script or list of the model
  // has been changed by the run itself, so the user can simply go on editing.
  if (!FHost.Confirm(ConfirmationText())) return;

  FModel.FCurPathIdx = 0;
  // Taken after the confirmation, so the reported runtime leaves out the time the user spent
  // reading but includes the restore point.
  const uint64_t start = machine.clock().TickCount64();
  LOG(u"btnUninstallClick: start");

  // Compares the list's present hash with the one kept from its initial state. It has to happen
  // before the run changes anything.
  FModel.FMemDataModified = FModel.MemDataStateHash() != FModel.FMemDataInitState;
  LOG(FModel.FMemDataModified ? u"The list was edited" : u"The list was not edited");

  FModel.FBatFilename.clear();
  FModel.FRegFilename.clear();
  // Prepares the main scripts before any pass runs, since RunPass appends its batch rows to
  // FBatFile.
  FSteps.Init_HelperFile_Batch(FModel.FBatFile, FModel.FBatFilename, kMainTag);
  FSteps.Init_HelperFile_Reg(FModel.FRegFile, FModel.FRegFilename, kMainTag);

  if (FHost.AutoKillChecked()) FSteps.Init_OnlyFilenameToFullPath();

  FHost.HideDialog();
  FHost.UI_UninstallProgress_Start();

  try {
    // A missing setting falls back to 1, so a restore point is attempted unless the setting says
    // otherwise. A failure is logged and does not stop the removal.
    if (FHost.Setting_Load(u"RestorePoint", 1) == 1)
      CreateRestorePointForRemoval(FModel.FAppNames, [this](TextView line) { LOG(line); });
  } catch (...) {
    LOG(u"The restore point step failed");
  }

  // Taken before anything is deleted: the passes must not widen it as the list or the programs change.
  TRemovalScope scope([this](TextView line) { LOG(line); });
  // The scope must be filled before it is put in force, and the object that does so lives until
  // this function returns, so the rounds and the finish all run under it.
  FillScope(scope);
  const TActiveRemovalScope inForce(scope);

  FillCombinedPathList();

  // A copy: the rounds pump messages, and the list must not change under them.
  const std::vector<Text> appIDs = FModel.FAppList.Strings();
  // All vendor uninstallers and Store package removals come before the first pass, so the passes
  // deal with what those have left behind.
  for (const Text& appID : appIDs) {
    // Looked up anew in each round, because a program can leave the store while messages are
    // pumped. Such a program is skipped.
    const std::shared_ptr<TApp> app = ProgramOf(appID);
    if (!app) continue;
    LOG(u"Round one: " + app->Name());
    // Two separate traps, so a failing vendor uninstaller does not keep the Store package from
    // being removed.
    Trapped([&] {
      if (!app->UninstalString().empty()) FSteps.Uninstall_Automate(*app);
    });
    Trapped([&] {
      if (!app->AppxUninst().empty()) FSteps.Uninstall_AppX(*app);
    });
  }

  for (const Text& appID : appIDs) {
    const std::shared_ptr<TApp> app = ProgramOf(appID);
    if (!app) continue;
    // The second pass runs even when the first one ended in an exception.
    Trapped([&] { Uninstall_PreProcess(*app); });
    Trapped([&] { Uninstall_PostProcess(*app); });
  }

  Finish();

  // Ticks are milliseconds and the division drops the rest: 61,999 gives 61 seconds.
  for (const Text& line : StatisticsLines((machine.clock().TickCount64() - start) / 1000)) LOG(line);

  // Sets the display to the end whatever the item counter has reached; the pause keeps it visible
  // for two seconds.
  FHost.UI_UninstallProgress_Report(u"", u"", 100);
  machine.clock().Sleep(kFinalPauseMs);
  FHost.Taskbar_ProgressNone();

  // With a debugger attached the reboot is left out, and the run ends with the re-scan and the
  // message instead.
  if (FHost.AutoRebootChecked() && !machine.debugger().IsAttached()) {
    // A refused request leaves the main window in its removal state.
    ExitWindows(platform::kExitWindowsReboot);
    return;
  }
  FHost.Rescan();
  FHost.ShowMessage(FHost.Translate(u"All done! However, you should restart your computer now to complete the process.",
                                    u"Uninstaller.restart-plz"));
}

#pragma pop_macro("ExitWindows")
