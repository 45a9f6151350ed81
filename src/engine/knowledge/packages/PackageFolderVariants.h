#pragma once
// GLOB_AppxPackagesCache_Builtin from the Store package folders of this machine:
// the machine-wide WindowsApps folder and the current user's Packages folder.

// Fills the set once at start-up; a folder that cannot be listed adds nothing.
void FillAppxPackagesCacheBuiltin();
