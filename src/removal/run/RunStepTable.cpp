// The run's table of the other parts' operations:
//   helper scripts, deletions and the checked door ... the dialog's model
//   vendor uninstaller and Store package steps ...... the vendor steps
//   closing running programs ........................ the process closer
//   clean-up passes over the selection .............. removal/cleanup
//   boot-time clean-up .............................. removal/cleanup
#include <memory>

#include "removal/cleanup/CleanupPasses.h"
#include "removal/closing/ProcessClosing.h"
#include "removal/review/ShowDataModel.h"
#include "removal/run/RunSteps.h"
#include "removal/vendor/StorePackageRemoval.h"
#include "removal/vendor/VendorUninstaller.h"

// Binds each step to the object that carries it out. The lambdas keep a bare pointer to the model,
// so the model has to outlive the table and every copy of it.
TRunSteps DefaultRunSteps(TShowDataModel& model, TRunHost& host) {
  TShowDataModel* m = &model;
  TRunSteps s;
  s.Init_HelperFile_Batch = [m](TStringList& rows, Text& file, TextView tag) { m->Init_HelperFile_Batch(rows, file, tag); };
  s.Init_HelperFile_Reg = [m](TStringList& rows, Text& file, TextView tag) { m->Init_HelperFile_Reg(rows, file, tag); };
  s.PruneBatRows = [m](TStringList& rows) { return m->PruneBatRows(rows); };
  s.PruneRegRows = [m](TStringList& rows) { return m->PruneRegRows(rows); };
  s.SaveScript = [m](const TStringList& rows, TextView file) { m->SaveScript(rows, file); };
  s.AddRegImportRow = [m](TStringList& bat, TextView file) { m->AddRegImportRow(bat, file); };
  s.AddProgressEchoRows = [m](TStringList& bat) { m->AddProgressEchoRows(bat); };
  s.RunBatFile = [m](TextView file, uint32_t timeout) { m->RunBatFile(file, timeout); };
  // Passes the answer on unchanged. The run reads true as permission to go ahead, so turning the
  // value round here would skip the permitted items and process the others.
  s.CannotBeRemoved = [m](TextView item) { return m->CannotBeRemoved(item); };
  s.DeleteDirOrScript = [m](TextView dir, TStringList& bat) { m->DeleteDirOrScript(dir, bat); };
  s.DeleteFileOrScript = [m](TextView file, TStringList& bat) { m->DeleteFileOrScript(file, bat); };
  // Values and keys take both lists, as they may need a row in either script; folders and files
  // only ever get the batch list.
  s.DeleteEntryOrScript = [m](TextView entry, TStringList& bat, TStringList& reg) {
    m->DeleteEntryOrScript(entry, bat, reg);
  };
  s.Uninstall_PostProcess_Delete_Key = [m](TextView key, TStringList& bat, TStringList& reg) {
    m->Uninstall_PostProcess_Delete_Key(key, bat, reg);
  };
  // Through the checked door like every deletion; no statistics, no rows.
  s.DeleteShortcut = [m](TextView file) { m->DoDeleteFD(file); };
  s.DoDeleteFDBothViews = [m](TextView path) { m->DoDeleteFDBothViews(path); };
  s.DoDeleteKeyAndTwins = [m](TextView key) { m->DoDeleteKeyAndTwins(key); };
  s.DeleteRegEntryAndTwins = [m](TextView key, TextView name) { m->DeleteRegEntryAndTwins(key, name); };
  // Shared by the steps below that close programs, which keep it alive as long as a copy of the
  // table exists. Its callback asks the model whether a path is in the list data.
  auto closer = std::make_shared<TProcessCloser>(model, [m](TextView path) { return m->IsInMemData(path); });
  // At this point `s` holds the rows above, while those below are still empty. A step that the
  // vendor uninstaller should find in it when constructed must therefore be set before this line.
  auto vendor = std::make_shared<TVendorUninstaller>(
      model, host, s, [closer](bool anyProgram) { closer->KillAllRunningProcesses(anyProgram); }, RealAutomation());
  s.Uninstall_Automate = [vendor](TApp& app) { vendor->Uninstall_Automate(app); };
  // Needs neither the model nor the host, so nothing is captured; the call goes to the free
  // function of the same name.
  s.Uninstall_AppX = [](TApp& app) { Uninstall_AppX(app); };
  s.Init_OnlyFilenameToFullPath = [closer] { closer->Init_OnlyFilenameToFullPath(); };
  // With no program given: any program whose executable is being removed.
  s.KillAllRunningProcesses = [closer] { closer->KillAllRunningProcesses(true); };
  // These are free functions assigned directly. They receive the run itself as argument, so they
  // reach its model, host and steps through it and need nothing bound here. Finish calls them in
  // its own order, which the order of these rows does not affect.
  s.Uninstall_PostProcess_ExeFileRegEntries = Uninstall_PostProcess_ExeFileRegEntries;
  s.Uninstall_PostProcess_TempDirs = Uninstall_PostProcess_TempDirs;
  s.Uninstall_PostProcess_All_MainDirs = Uninstall_PostProcess_All_MainDirs;
  s.Uninstall_PostProcess_All_SetupAutoBatchFile = Uninstall_PostProcess_All_SetupAutoBatchFile;
  s.Uninstall_PostProcess_All_FromMemo = Uninstall_PostProcess_All_FromMemo;
  s.Uninstall_PostProcess_DeleteAtReboot = Uninstall_PostProcess_DeleteAtReboot;
  return s;
}
