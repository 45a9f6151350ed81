#pragma once
// What the shell and the browsers record about the programs a user works
// with: the programs offered and chosen for file types and URL protocols,
// the shell's usage lists, content types, the backup of the application
// list, and browser extensions and messaging hosts. Each pass hands a key or
// value to the program its term names; the open-with method may create
// programs, the usage lists name programs' main executables and shortcuts.
// User-interface thread only.
#include "foundation/text/Text.h"

// Runs the three file-type methods in order.
void FindApps_Registry_Explorer_FileExts();
// The programs offered for each file type ("OpenWithProgids"); may create programs.
void FindApps_Registry_Explorer_FileExts_m1();
// The user's choice for each file type ("UserChoice").
void FindApps_Registry_Explorer_FileExts_m2();
// The executables last used for each file type ("OpenWithList").
void FindApps_Registry_Explorer_FileExts_OpenWithList();
void FindApps_Registry_Chrome_Extensions();
void FindApps_Registry_Applistbackup();
void FindApps_Registry_Mime();
void FindApps_Registry_ShellAssociations();
// Also fills GLOB_AppNameToMainExe, GLOB_AppMainDirToMainExe and GLOB_AppMainDirToMainShortcut.
void FindApps_Registry_UFH_SHC();

// The name of a program found so far (not Microsoft's) that the path holds
// as one to three words, the longest first found; empty when none.
Text GetKnownAppNameFromPath(TextView path);
