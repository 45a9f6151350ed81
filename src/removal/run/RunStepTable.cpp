// The run's table of the other parts' operations. Until a part is built its
// operations do nothing here, and the checked door lets nothing through:
//   helper scripts, deletions, checked door ....... not built yet: nothing
//   vendor uninstaller and Store package steps .... not built yet: nothing
//   closing running programs ...................... not built yet: nothing
//   clean-up passes over the selection ............ not built yet: nothing
//   boot-time clean-up ............................ not built yet: nothing
#include "removal/run/RunSteps.h"

TRunSteps DefaultRunSteps(TShowDataModel&) {
  TRunSteps s;
  s.Init_HelperFile_Batch = [](TStringList&, Text&, TextView) {};
  s.Init_HelperFile_Reg = [](TStringList&, Text&, TextView) {};
  s.PruneBatRows = [](TStringList&) { return true; };
  s.PruneRegRows = [](TStringList&) { return true; };
  s.SaveScript = [](const TStringList&, TextView) {};
  s.AddRegImportRow = [](TStringList&, TextView) {};
  s.AddProgressEchoRows = [](TStringList&) {};
  s.RunBatFile = [](TextView, uint32_t) {};
  s.CannotBeRemoved = [](TextView) { return false; };
  s.DeleteDirOrScript = [](TextView, TStringList&) {};
  s.DeleteFileOrScript = [](TextView, TStringList&) {};
  s.DeleteEntryOrScript = [](TextView, TStringList&, TStringList&) {};
  s.Uninstall_PostProcess_Delete_Key = [](TextView, TStringList&, TStringList&) {};
  s.DeleteShortcut = [](TextView) {};
  s.DoDeleteFDBothViews = [](TextView) {};
  s.DoDeleteKeyAndTwins = [](TextView) {};
  s.DeleteRegEntryAndTwins = [](TextView, TextView) {};
  s.Uninstall_Automate = [](TApp&) {};
  s.Uninstall_AppX = [](TApp&) {};
  s.Init_OnlyFilenameToFullPath = [] {};
  s.KillAllRunningProcesses = [] {};
  s.Uninstall_PostProcess_ExeFileRegEntries = [] {};
  s.Uninstall_PostProcess_TempDirs = [] {};
  s.Uninstall_PostProcess_All_MainDirs = [] {};
  s.Uninstall_PostProcess_All_SetupAutoBatchFile = [] {};
  s.Uninstall_PostProcess_All_FromMemo = [] {};
  return s;
}
