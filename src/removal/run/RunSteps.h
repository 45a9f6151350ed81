#pragma once
// The operations of the removal's other parts that the run calls by name: the
// helper scripts, the checked deletions, the uninstallers, the closing of
// running programs and the clean-up passes. RunStepTable.cpp wires them. A
// value: not shared between threads.
#include <cstdint>
#include <functional>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

class TApp;
class TRemovalRun;
class TShowDataModel;
class TRunHost;

struct TRunSteps {
  // Helper scripts: begun with their header rows and a new file name per tag.
  std::function<void(TStringList& rows, Text& fileName, TextView tag)> Init_HelperFile_Batch;
  std::function<void(TStringList& rows, Text& fileName, TextView tag)> Init_HelperFile_Reg;
  // True when nothing is left to run or import.
  std::function<bool(TStringList& rows)> PruneBatRows;
  std::function<bool(TStringList& rows)> PruneRegRows;
  std::function<void(const TStringList& rows, TextView fileName)> SaveScript;
  std::function<void(TStringList& batRows, TextView regFileName)> AddRegImportRow;
  std::function<void(TStringList& batRows)> AddProgressEchoRows;
  // Runs the script elevated and waits up to `timeoutMs`.
  std::function<void(TextView fileName, uint32_t timeoutMs)> RunBatFile;

  // The checked door: true when the item may be removed.
  std::function<bool(TextView item)> CannotBeRemoved;
  std::function<void(TextView dir, TStringList& batRows)> DeleteDirOrScript;
  std::function<void(TextView file, TStringList& batRows)> DeleteFileOrScript;
  std::function<void(TextView entry, TStringList& batRows, TStringList& regRows)> DeleteEntryOrScript;
  std::function<void(TextView key, TStringList& batRows, TStringList& regRows)> Uninstall_PostProcess_Delete_Key;
  // A shortcut deleted at once, no statistics, no rows; errors are swallowed by the caller.
  std::function<void(TextView file)> DeleteShortcut;
  std::function<void(TextView path)> DoDeleteFDBothViews;
  std::function<void(TextView key)> DoDeleteKeyAndTwins;
  std::function<void(TextView key, TextView valueName)> DeleteRegEntryAndTwins;

  // Round one.
  std::function<void(TApp& app)> Uninstall_Automate;
  std::function<void(TApp& app)> Uninstall_AppX;

  // Closing running programs.
  std::function<void()> Init_OnlyFilenameToFullPath;
  std::function<void()> KillAllRunningProcesses;

  // The finish's clean-up passes, over the run that calls them (its waits and lists).
  std::function<void(TRemovalRun& run)> Uninstall_PostProcess_ExeFileRegEntries;
  std::function<void(TRemovalRun& run)> Uninstall_PostProcess_TempDirs;
  std::function<void(TRemovalRun& run)> Uninstall_PostProcess_All_MainDirs;
  std::function<void(TRemovalRun& run)> Uninstall_PostProcess_All_SetupAutoBatchFile;
  std::function<void(TRemovalRun& run)> Uninstall_PostProcess_All_FromMemo;
  // After the retry: what still stands goes at the next start of Windows.
  std::function<void(TRemovalRun& run)> Uninstall_PostProcess_DeleteAtReboot;
};

// The program's table over the dialog's model.
TRunSteps DefaultRunSteps(TShowDataModel& model, TRunHost& host);
