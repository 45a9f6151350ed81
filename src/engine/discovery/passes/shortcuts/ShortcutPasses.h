#pragma once
// The passes that tie the profiles' shortcuts and the folders under the
// program roots to the programs found so far, and create a program where a
// shortcut into Program Files or a program folder clearly names one not yet
// listed. The shortcut passes act in a normal scan only. User-interface
// thread only.

void FindApps_Files_From_Shortcuts_m1();
void FindApps_Files_From_Shortcuts_m2();
void FindApps_Files_From_Shortcuts_m3();
void FindApps_Files_From_Shortcuts_m4();
void FindApps_Files_From_ProgramFiles();
