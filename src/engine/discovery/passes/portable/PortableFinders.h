#pragma once
// Portable programs: folders and executables the user copied somewhere, found
// through shortcuts, candidate program files and the folders under the
// program roots and on the desktop whose names say "portable". Only a name
// the built-in knowledge knows as a program name makes a program. The
// finders remember rejected and used folders in GLOB_PortableAppsSkip for the
// rest of the run. User-interface thread only.

// Runs the five finders below in order.
void FindApps_PortableApps();
void FindApps_PortableApps_From_Shortcuts();
void FindApps_PortableApps_From_AllPotentialFiles();
void FindApps_PortableApps_From_ProgDirs_m1();
void FindApps_PortableApps_From_ProgDirs_m2a();
void FindApps_PortableApps_From_ProgDirs_m3();
