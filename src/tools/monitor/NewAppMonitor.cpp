/*
 * Compares two sets of snapshots to find programs that appeared while it was watching.
 * TakeStartSnapshots has to run first; each Analyze then refreshes the current lists, gathers what
 * the start lists lack and passes it to DetectNewSoftware, which adds to the findings.
 */
#include "tools/monitor/NewAppMonitor.h"

#include "foundation/containers/StringListTools.h"

TNewAppMonitor::TNewAppMonitor()
    : FInit_Shortcuts(SortedUniqueList()),
      FInit_AppDirs(SortedUniqueList()),
      FInit_AppKeys(SortedUniqueList()),
      FCur_Shortcuts(SortedUniqueList()),
      FCur_AppDirs(SortedUniqueList()),
      FCur_AppKeys(SortedUniqueList()),
      FNewSoftwareAD1(SortedUniqueList()),
      FNewSoftwareAD2(SortedUniqueList()) {}

void TNewAppMonitor::TakeStartSnapshots() {
  for (TStringList* list : {&FInit_Shortcuts, &FInit_AppDirs, &FInit_AppKeys, &FCur_Shortcuts, &FCur_AppDirs,
                            &FCur_AppKeys})
    list->Clear();
  // Each monitoring names only what appears while it watches.
  FNewSoftware.Clear();
  // These must be emptied along with FNewSoftware, or names from an earlier run would be taken for
  // duplicates and left out.
  FNewSoftwareAD1.Clear();
  FNewSoftwareAD2.Clear();
  Snapshot_Shortcuts(FInit_Shortcuts);
  Snapshot_AppDirs(FInit_AppDirs);
  Snapshot_AppKeys(FInit_AppKeys);
}

bool TNewAppMonitor::Analyze() {
  // Against empty start lists every existing entry would look new.
  if (FInit_Shortcuts.Empty() && FInit_AppDirs.Empty() && FInit_AppKeys.Empty()) return false;
  Snapshot_Shortcuts(FCur_Shortcuts);
  Snapshot_AppDirs(FCur_AppDirs);
  Snapshot_AppKeys(FCur_AppKeys);
  TStringList newEntries;
  AddNewEntries(FInit_Shortcuts, FCur_Shortcuts, newEntries);
  AddNewEntries(FInit_AppDirs, FCur_AppDirs, newEntries);
  AddNewEntries(FInit_AppKeys, FCur_AppKeys, newEntries);
  // The start lists stay unchanged, so the same entries come back on each call; the comparison
  // lists keep them from being named twice.
  DetectNewSoftware(newEntries);
  // True for anything found since the start, even when this call added nothing.
  return !FNewSoftwareAD1.Empty();
}
