#pragma once
// The finishing steps of a scan over GLOB_AppList (the walks themselves are in
// FinishAlgorithms.h). User-interface thread only, inside the scan driver.

// Completes every program, replays the unowned items, drops invalid programs
// and merges second views.
void Main_InstalledApps_GenrateList_FinalizeList();
// Removes every entry of GLOB_AppList that is no valid program, with a line in GLOB_DiagMessages each.
void Main_InstalledApps_GenerateList_FinalizeList_AutoRemove();
// Merges the programs that stand at another program's location into it.
void Main_InstalledApps_GenerateList_FinalizeList_MergeFalseLeftovers();
// Programs with similar publisher names take the best-scored publisher text.
void Main_InstalledApps_GenerateList_Finalize_UnifyPublishers();
