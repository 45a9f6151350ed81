#pragma once
// The uninstall-entry pass: the entries of the registry's uninstall keys
// become programs with their name, publisher, main folder, key and uninstall
// command; entries of the software platforms are left to their finders.
// User-interface thread only; the pass keeps nothing between scans.
#include "engine/discovery/registry/RegReadAhead.h"
#include "engine/model/record/App.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

// The paths an uninstall entry names, lower case and trimmed, each possibly empty.
struct TUninstallEntryPaths {
  Text FIcon;
  Text FFolder;
  Text FCommand;  // cleaned, its case kept
  Text FUninstaller;
};

// Reads "DisplayIcon", "InstallLocation" and the uninstall command of the key.
// With `exeFolder` an install location naming an ".exe" stands for its folder.
TUninstallEntryPaths ReadUninstallEntryPaths(platform::RegRoot root, TextView key, bool exeFolder);
// Empties the paths that are no valid paths (`itemPaths`: any item path, else
// file paths only), common shared data, or repeat an earlier one.
void DropUninstallEntryPaths(TUninstallEntryPaths& paths, bool itemPaths);

void FindApps_Registry_Uninstall();
// Queues the uninstall keys' listings and their entries' values to be read ahead.
void QueueUninstallEntryReads(TRegReadAhead& reads);
// Joins to `app` the uninstall entries of the package `packageId`: those whose
// key is the id (or the id and "_is1") or whose display name is the id, alone
// or followed by a blank and a version. An entry another program holds is
// left to it, and an uninstall command the program has is kept.
void FindApps_Registry_Uninstall_Ex(TextView packageId, TApp& app);
// Whether an uninstall entry is the package's own by its whole id.
bool IsUninstallEntryOfPackage(TextView packageId, TextView subKey, TextView displayName);
