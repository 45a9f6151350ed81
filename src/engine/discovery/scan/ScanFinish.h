#pragma once
// The finishing steps of a scan over GLOB_AppList (the walks themselves are in
// FinishAlgorithms.h). User-interface thread only, inside the scan driver.

// Programs with similar publisher names take the best-scored publisher text.
void Main_InstalledApps_GenerateList_Finalize_UnifyPublishers();
