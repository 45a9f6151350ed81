#pragma once
// Which programs hold a folder or key as data: what lies inside the deepest
// held one belongs to its holders before any program that holds only a wider
// one, such as the maker's folder its programs share. Reads and fills
// GLOB_HeldContainers; user-interface thread only.
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

void RegisterHeldContainer(TextView container, TextView appID);
// The AppIDs holding the deepest held folder or key that is `path` or contains
// it, and that container in `container`; empty when none is held.
TStringList HoldersOfDeepestContainer(TextView path, Text& container);
