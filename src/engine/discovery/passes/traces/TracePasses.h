#pragma once
// The passes over what Windows keeps of programs in its own places: crash
// reports, temp folders, the search icon cache, the installer cache, tasks
// and prefetch files, and the PATH folders. They create no programs; each
// trace goes to its owner, as data or, where the evidence is weak, as
// potential data. User-interface thread only.

void FindApps_Dirs_From_WER();
void FindApps_FilesAndDirs_From_Temp();
void FindApps_Dirs_From_Temp();
void FindApps_Files_From_Temp();
void FindApps_Files_From_AppIconCache();
void FindApps_Files_From_Windows_Installer();
void FindApps_Files_From_Windows();
void FindApps_Files_From_PathVar();
