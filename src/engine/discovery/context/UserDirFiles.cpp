// The files of the per-user application-data and shortcut folders, and the running executables.
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/helpers/RunningPrograms.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/containers/StringListTools.h"

void InstalledApps_Init_AllUserDirFiles() {
  TStringList level1;
  // The first level is only the way down: subfolders of the application-data folders, plus the
  // shortcut folders themselves. Files are listed just for the folders found one step below these.
  AddSubDirsOfAll(*GLOB_AllUserAppDataDirs, level1);
  level1.AddStrings(*GLOB_AllShortcutDirs);
  TStringList level2;
  AddSubDirsOfAll(level1, level2);
  StringList_Normalize(level2, 0, false);
  for (const Text& folder : level2) AddFilesOfDir(folder, *GLOB_AllUserDirFiles);
}

void InstalledApps_Init_RunningApps() {
  // The new list is fetched before the old one is cleared, and it replaces the old one.
  const TStringList exes = GetRunningExes();
  GLOB_RunningExes->Clear();
  GLOB_RunningExes->AddStrings(exes);
}
