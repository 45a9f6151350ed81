#pragma once
// The finishing steps of a scan: completing the programs of GLOB_AppList,
// dropping invalid entries, merging second views of a program, unifying
// publisher texts, and emptying the scan's working lists. User-interface
// thread only, inside the scan driver.

void Main_InstalledApps_GenrateList_FinalizeList();
// Removes every entry of GLOB_AppList that is no valid program.
void Main_InstalledApps_GenerateList_FinalizeList_AutoRemove();
// Merges programs whose folders lie at another program's location into it.
void Main_InstalledApps_GenerateList_FinalizeList_MergeFalseLeftovers();
// Programs with similar publisher names take the best-scored publisher text.
void Main_InstalledApps_GenerateList_Finalize_UnifyPublishers();
