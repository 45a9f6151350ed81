#pragma once
// Main executables by folder, from the App Paths registrations of Windows:
// GLOB_AppMainDirToMainExe maps a lower-case folder (and its generic form) to
// the executable registered there. Built at the scan's start; user-interface
// thread only.
#include "foundation/text/Text.h"

void InitAppPathsTable();
// The registered executable of a folder when it exists; empty otherwise.
// Builds the table first when it is empty.
Text GetMainExeForDir(TextView dir);
// The executable that the App Paths registration holding `item` (its key or
// a value in it, either root and view) names: its default value when that is
// an ".exe" path, else its "Path" folder with the registration's name; empty
// for any other item.
Text GetRegisteredExeOfAppPathsItem(TextView item);
