#pragma once
// The finish's clean-up passes over the whole selection, and the boot-time
// clean-up between them. Each works on the run's model and host and reaches
// the scripts and deletions through the run's step table. User-interface
// thread only, like the run.
#include <optional>
#include <vector>

#include "foundation/text/Text.h"

class TRemovalRun;

void Uninstall_PostProcess_ExeFileRegEntries(TRemovalRun& run);
void Uninstall_PostProcess_TempDirs(TRemovalRun& run);
void Uninstall_PostProcess_All_MainDirs(TRemovalRun& run);
void Uninstall_PostProcess_All_SetupAutoBatchFile(TRemovalRun& run);
void Uninstall_PostProcess_All_FromMemo(TRemovalRun& run);
// Registers what the failure list still holds for deletion at the next start
// of Windows, through the checked door, each folder after its contents.
void Uninstall_PostProcess_DeleteAtReboot(TRemovalRun& run);

// A line of the data list that names data: an item line, or a header line
// whose label announces a path (never the name, publisher or summary lines,
// whose texts come from the program's own entry).
struct TDataListItemLine {
  int32_t index;  // the line's, from 0
  Text text;      // the line trimmed, without its label
  bool header = false;  // a header line's path, not an item of the program's sections
};
std::vector<TDataListItemLine> DataListItemLines(TRemovalRun& run, int32_t* lineCount = nullptr);

// Whether `name` may stand before the single closing "*" of a wildcard row:
// letters, digits, blank and ". - _ + ( )" only.
bool IsWildcardNamePart(TextView name);
