#pragma once
// The uninstall-entry pass: the entries of the registry's uninstall keys
// become programs with their name, publisher, main folder, key and uninstall
// command; entries of the software platforms are left to their finders.
// User-interface thread only; the pass keeps nothing between scans.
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
// Adds to `app` every entry whose subkey name or display name begins with
// `prefix` and whose key no program owns yet.
void FindApps_Registry_Uninstall_Ex(TextView prefix, TApp& app);
