#pragma once
// Whether a path lies in one of the machine's own folders, as the seam names
// them. Stateless; user-interface thread only.
#include "foundation/text/Text.h"

// Under the native or the 32-bit program-files folder.
bool IsUnderProgramFiles(TextView path);
// Under the Windows folder.
bool IsUnderWindowsDir(TextView path);
// The program-files folder the path lies under, with its closing "\"; empty when none.
Text ProgramFilesDirOf(TextView path);
