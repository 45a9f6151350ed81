// The finishing of the removal at the next start of Windows: the RunOnce
// entries, the main script's closing rows and the boot script
// "PreStartupDelete.bat", all in the admin-only script folder. The boot script
// deletes itself as it ends; where nothing will start it, it goes with the run.
#include "engine/discovery/helpers/VirtualBoxGuest.h"
#include "engine/discovery/jobs/Launchers.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "platform/ScriptFolders.h"
#include "removal/cleanup/CleanupPasses.h"
#include "removal/cleanup/ClosingRows.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/RemovalRun.h"
#include "removal/scripts/BatchScript.h"

namespace {

constexpr TextView kRunOnceKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr TextView kSetupKey = u"SYSTEM\\Setup";
constexpr uint32_t kMainScriptTimeoutMs = 300000;
constexpr TextView kBootScriptName = u"PreStartupDelete.bat";

Text Tick() { return IntToStr(static_cast<int64_t>(static_cast<uint32_t>(platform::Current().clock().TickCount64()))); }

// Every value goes through the registry writer, its command quoted: reg.exe
// drops the quotes of a script row's data, and an unquoted path with a blank
// starts the first program found at one of its prefixes. The rerun value is the
// script's one way back at the next logon. `rerun` false: only our scripts go.
void WriteRunOnce(TShowDataModel& model, bool rerun = true) {
  try {
    auto& machine = platform::Current();
    using platform::RegRoot;
    using platform::RegView;
    // The key is not created: a machine without it runs nothing at logon.
    if (machine.registry().KeyExists(RegRoot::LocalMachine, kRunOnceKey, RegView::Key64) != platform::Status::Ok)
      return;
    const Text self = machine.self().ExecutablePath();
    if (machine.registryWriter().SetText(RegRoot::LocalMachine, kRunOnceKey, RegView::Key64, u"Sweepnova_Unsetup_" + Tick(),
                                         u"\"" + self + u"\" /Unsetup") == platform::Status::Ok)
      model.LOG(u"Unsetup Written");
    if (rerun && machine.registryWriter().SetText(RegRoot::LocalMachine, kRunOnceKey, RegView::Key64, u"Sweepnova_Rerun_" + Tick(),
                                         u"\"" + model.FBatFilename + u"\"") == platform::Status::Ok)
      model.LOG(u"FBatFilename Written");
  } catch (...) {
  }
}

// Asks Windows to run the boot script early in its next start. Written here,
// not by a row of the main script: the command names a path with a blank,
// whose quotes no script row could hand to reg.exe intact. False when not asked.
bool WriteBootSetup(TShowDataModel& model, TextView bootScript) {
  const Text cmd = SystemProgramPath(u"cmd.exe");
  if (cmd.empty()) return false;
  try {
    auto& writer = platform::Current().registryWriter();
    const Text command = u"\"" + cmd + u"\" /D /V:OFF /C \"" + Text(bootScript) + u"\"";
    if (writer.SetText(platform::RegRoot::LocalMachine, kSetupKey, platform::RegView::Key64, u"CmdLine", command) ==
            platform::Status::Ok &&
        writer.SetNumber(platform::RegRoot::LocalMachine, kSetupKey, platform::RegView::Key64, u"SetupType", 3) ==
            platform::Status::Ok) {
      model.LOG(u"Boot setup written");
      return true;
    }
  } catch (...) {
  }
  return false;
}

// The boot script's last row: it deletes itself, and cmd reads nothing after it.
void AddBootScriptDeleteRow(TShowDataModel& model, TStringList& rows, TextView folder) {
  const Text args[] = {Text(folder) + Text(kBootScriptName)};
  if (auto row = BatchLine(u"@del /F /Q \"{1}\"" + model.FBatErrorHandler + u" & exit /b 0", args))
    rows.Add(*row);
  else
    model.LOG(u"ERROR: the boot script cannot delete itself");
}

// The boot script's rows that undo the early start, so that it runs once.
void AddSetupResetRows(TStringList& rows, const Text& reg, TextView suffix) {
  const Text args[] = {reg};
  if (auto row = BatchLine(u"@\"{1}\" add \"HKLM\\SYSTEM\\Setup\" /v CmdLine /d \"\" /f" + Text(suffix), args))
    rows.Add(*row);
  if (auto row = BatchLine(u"@\"{1}\" add \"HKLM\\SYSTEM\\Setup\" /v SetupType /d 0 /t REG_DWORD /f" + Text(suffix), args))
    rows.Add(*row);
}

void AddWaitRow(TStringList& rows, int32_t seconds) {
  const Text timeout = SystemProgramPath(u"timeout.exe");
  if (timeout.empty()) return;
  const Text args[] = {timeout};
  if (auto row = BatchLine(u"@\"{1}\" /t " + IntToStr(seconds) + u" /nobreak >nul 2>nul", args)) rows.Add(*row);
}

void AddAllDoneRows(TStringList& rows, TRemovalRun& run) {
  rows.Add(u"echo.");
  rows.Add(u"echo " + BatchEchoText(run.Host().Translate(u"All done!", u"Uninstaller.all-done")));
  rows.Add(u"echo.");
}

void DoubleCheckSetup(TShowDataModel& model) {
  try {
    auto& registry = platform::Current().registry();
    platform::RegValue type, cmdLine;
    if (registry.ReadValue(platform::RegRoot::LocalMachine, kSetupKey, platform::RegView::Key64, u"SetupType", type) !=
            platform::Status::Ok ||
        type.type != platform::RegType::Dword ||
        registry.ReadValue(platform::RegRoot::LocalMachine, kSetupKey, platform::RegView::Key64, u"CmdLine",
                           cmdLine) != platform::Status::Ok ||
        (cmdLine.type != platform::RegType::Sz && cmdLine.type != platform::RegType::ExpandSz))
      return;
    const bool ok = type.number == 3 && FastContainsText(u"PreStartupDelete.bat", cmdLine.text);
    model.LOG(ok ? u"\r\nUninstall_PostProcess_SetupAutoBatchFile Double check: OK!"
                 : u"\r\nUninstall_PostProcess_SetupAutoBatchFile Double check: WRITE NOT DONE!");
  } catch (...) {
  }
}

}  // namespace

void Uninstall_PostProcess_All_SetupAutoBatchFile(TRemovalRun& run) {
  auto& machine = platform::Current();
  if (machine.debugger().IsAttached()) return;
  TShowDataModel& model = run.Model();
  TRunSteps& steps = run.Steps();
  std::u16string folder;
  const bool haveFolder = platform::PrepareScriptFolder(folder) == platform::Status::Ok && !folder.empty();
  if (run.AllPathsGone()) {
    model.LOG(u"Uninstall_PostProcess_All_SetupAutoBatchFile SKIPPED - AllDone!");
    // The passes' scripts of this run go now, as no main script runs to delete them; the next logon's clean-up
    // takes any that stay.
    if (haveFolder) RemoveSessionScripts(model, folder);
    WriteRunOnce(model, false);
    return;
  }
  if (!haveFolder) {
    model.LOG(u"Uninstall_PostProcess_SetupAutoBatchFile: no script folder");
    return;
  }
  const Text bootScript = folder + Text(kBootScriptName);
  model.LOG(u"\r\nUninstall_PostProcess_SetupAutoBatchFile Start");
  WriteRunOnce(model);
  if (steps.PruneBatRows(model.FBatFile)) {
    model.LOG(u"Uninstall_PostProcess_SetupAutoBatchFile: SKIP");
    RemoveSessionScripts(model, folder);
    return;
  }
  if (!steps.PruneBatRows(model.FBatFile)) steps.SaveScript(model.FBatFile, model.FBatFilename);
  const bool regToImport = !steps.PruneRegRows(model.FRegFile);
  if (regToImport) steps.SaveScript(model.FRegFile, model.FRegFilename);
  model.LOG(u"Filename: " + bootScript);
  model.LOG(u"FBatFilename: " + model.FBatFilename);
  model.LOG(u"FBatFileCount: " + IntToStr(model.FBatFile.Count()) + u"\r\n");

  const Text reg = SystemProgramPath(u"reg.exe");
  const bool virtualBox = IsVirtualBoxGuest();
  const TextView suffix = model.FBatErrorHandler;
  TStringList closing;
  closing.Add(Text(kClosingRowsMark));
  const bool bootStart = virtualBox && WriteBootSetup(model, bootScript);
  AddAllDoneRows(closing, run);
  AddWaitRow(closing, 1);
  // A boot script that will run imports the session's registry scripts: they go with it, after the imports.
  AddSessionScriptsDeleteRow(model, closing, folder, true,
                             bootStart ? SessionScripts::BatchOnly : SessionScripts::All);
  for (const Text& row : closing) model.FBatFile.Add(row);
  steps.SaveScript(model.FBatFile, model.FBatFilename);
  steps.SaveScript(model.FRegFile, model.FRegFilename);

  TStringList boot;
  boot.Add(u"@echo off");
  if (virtualBox && !reg.empty()) AddSetupResetRows(boot, reg, suffix);
  boot.Add(u"echo Sweepnova");
  boot.Add(u"echo.");
  boot.Add(u"echo " + BatchEchoText(run.Host().Translate(
                          u"Please wait, this can take a few minutes. This script is running to ensure the selected "
                          u"software are fully uninstalled.",
                          u"uninstaller.batch-progress")));
  boot.Add(u"echo.");
  AddWaitRow(boot, 4);
  for (int32_t n = 5; n >= 1; --n) {
    boot.Add(u"echo " + IntToStr(n));
    AddWaitRow(boot, 1);
  }
  boot.Add(u"echo 0");
  if (virtualBox && !reg.empty()) AddSetupResetRows(boot, reg, suffix);
  if (regToImport) steps.AddRegImportRow(boot, model.FRegFilename);
  for (const Text& row : model.FBatFile) {
    ProcessMessagesThrottled(u"TShowDataForm.Uninstall_PostProcess_All_SetupAutoBatchFile");
    if (IsBootCopiedRow(row)) boot.Add(Trim(row));
  }
  AddSessionScriptsDeleteRow(model, boot, folder, false, SessionScripts::All);
  steps.AddProgressEchoRows(boot);
  AddAllDoneRows(boot, run);
  AddWaitRow(boot, 5);
  AddBootScriptDeleteRow(model, boot, folder);
  steps.SaveScript(boot, bootScript);

  steps.AddProgressEchoRows(model.FBatFile);
  steps.SaveScript(model.FBatFile, model.FBatFilename);
  steps.SaveScript(model.FRegFile, model.FRegFilename);
  steps.RunBatFile(model.FBatFilename, kMainScriptTimeoutMs);
  SleepResponsive(5000);
  // Nothing starts the boot script at the next start: it has served as written.
  if (!bootStart && machine.fileRemoval().RemovePlainFileIn(folder, kBootScriptName) == platform::Status::Ok)
    model.LOG(u"Boot script removed: nothing starts it");
  model.LOG(u"\r\nUninstall_PostProcess_SetupAutoBatchFile Double checking ...");
  if (virtualBox) DoubleCheckSetup(model);
  model.LOG(u"\r\nUninstall_PostProcess_SetupAutoBatchFile Done");
}
