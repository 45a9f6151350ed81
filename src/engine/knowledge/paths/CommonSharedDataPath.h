#pragma once
// Folders, files and keys that belong to Windows or are shared by every
// program: never part of one program's data, and a term found in them proves
// nothing. Answers are remembered for the scan (user-interface thread only).
#include "foundation/text/Text.h"

bool IsCommonSharedDataPath(TextView path);

// The part of `path` below its nearest common shared ancestor, from that
// ancestor's closing backslash on; empty when `path` is common shared data
// itself or no ancestor is.
Text GetPathBelowCommonSharedDir(TextView path);

namespace engine {

// The scan's dangerous-folders initialiser, which the common-shared-data test
// runs when GLOB_DangerousData is still empty. Installed once at start-up by
// its owner; without one the set stays as it is.
void SetDangerousDirsInitialiser(void (*initialiser)());

}  // namespace engine
