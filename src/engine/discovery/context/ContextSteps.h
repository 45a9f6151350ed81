#pragma once
// The scan's context steps: each collects one part of the machine's context
// into the engine's lists (EngineGlobals.h) before and between the finder
// passes. They run on the user-interface thread inside the scan; a folder or
// key that cannot be listed or opened adds nothing and ends nothing.
#include "foundation/text/Text.h"

class TFolderReadAhead;

// Profile folders, their lower-case names and their application-data folders;
// nothing when GLOB_AllUserAppDataDirs is already filled.
void InstalledApps_Init_AllUserDirs();
// The HKEY_USERS subkeys and the per-user and fixed registry roots.
void InstalledApps_Init_AllUserRootkeys();
// Store package folder names and the vendor package folders.
void InstalledApps_Init_PackageDirs();
// The vendor subfolders of `root` (and, with `deeper`, their subfolders).
void InstalledApps_Init_PackageDirs_AddSubDirs(TextView root, bool deeper);
// The table of folders never to be attributed or removed, in every form a
// look-up uses; nothing when GLOB_DangerousData is already filled.
void InstalledApps_Init_DangerousDirs();
// Every shortcut of the profiles with its target.
void InstalledApps_Init_AllShortcuts();
// Queues the listings InstalledApps_Init_AllShortcuts makes, from the profiles found now.
void QueueShortcutListings(TFolderReadAhead& reads);
// The folders of the PATH variable and their parents.
void InstalledApps_Init_Path();
// Top folders that hold programs.
void InstalledApps_Init_GLOB_AllAppMainDirs();
// Subfolders of folders whose path says "Portable".
void InstalledApps_Init_GLOB_AllPotPortableAppDirs();
// Files two levels below the application-data folders and one below the shortcut folders.
void InstalledApps_Init_AllUserDirFiles();
// The running executables, replacing the previous list.
void InstalledApps_Init_RunningApps();
// The temp folders, two levels of their subfolders and their files (smNormal only).
void InstalledApps_Init_TempDirs();
// At most this many folders and files enter GLOB_TempItems, however full the temp folders are.
inline constexpr int32_t kTempItemsCap = 20000;
// The subkeys of the Store registry keys; built once per run.
void InstalledApps_Init_GLOB_AppxStorageKeys();
// Value names of usage and association keys that name packages, paths or programs (smNormal only).
void InstalledApps_Init_RegValueNameLists();
