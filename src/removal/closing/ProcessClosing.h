#pragma once
// The closing of running programs around the vendor uninstallers, when the
// user asked for it: programs whose executables belong to the data being
// removed, and after an uninstaller the installer processes it left running.
// The state lives in the review model (the name-to-folder map, the protected
// names, the names already refused). User-interface thread only.
#include <functional>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "removal/review/ShowDataModel.h"

class TProcessCloser {
 public:
  // `isInMemData`: whether a path, or one of its first three parent folders,
  // was in the data list as first shown.
  TProcessCloser(TShowDataModel& model, std::function<bool(TextView)> isInMemData);

  // Fills the model's protected process names (once, at the dialog's creation).
  static void InitProtectedNames(TShowDataModel& model);

  // AnyProgram: called with no program (before an uninstaller, at the run's
  // start and end); false after a program's uninstaller.
  void KillAllRunningProcesses(bool AnyProgram);
  // StartedAfterLaunch: the process started after the last uninstaller's
  // launch and outside the services' session; only such processes may be
  // ended for their installer-like names.
  bool ShouldCloseProcess(TextView Path, bool AnyProgram, bool StartedAfterLaunch);
  Text ResolveProcessPath(TextView Name);
  void Init_OnlyFilenameToFullPath();
  void Init_OnlyFilenameToFullPath_AddDirs(TextView Root, TStringList& Folders);
  void Init_OnlyFilenameToFullPath_AddFiles(TextView Folder);

 private:
  bool StartedAfterLastLaunch(uint32_t id);
  Text WindowsFolder();

  TShowDataModel& FModel;
  std::function<bool(TextView)> FIsInMemData;
};
