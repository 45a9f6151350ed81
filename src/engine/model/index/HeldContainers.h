#pragma once
// Which programs hold a folder or key as data: what lies inside the deepest
// held one belongs to its holders before any program that holds only a wider
// one, such as the maker's folder its programs share. Reads and fills
// GLOB_HeldContainers; user-interface thread only.
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

void RegisterHeldContainer(TextView container, TextView appID);
// The deepest held folder or key that is `path` or contains it; empty when none is held.
Text DeepestHeldContainer(TextView path);
// As above into `container`, whose room a caller asking for every item keeps; false when none is held.
bool FindDeepestHeldContainer(TextView path, Text& container);
// Whether the program holds exactly that container (as DeepestHeldContainer answers it).
bool IsHolderOf(TextView container, TextView appID);
// FindDeepestHeldContainer, true only when the program does not hold the container found.
bool FindDeepestContainerHeldByOthers(TextView path, TextView appID, Text& container);
// Every holder of that container (as DeepestHeldContainer answers it), first
// holder first; empty when it is not held.
std::vector<Text> HoldersOf(TextView container);
// Those of `owners` that hold the deepest held folder or key around `path`, in
// `holders`; false (and `holders` untouched) when no such container is held.
bool HoldersAmong(const TStringList& owners, TextView path, TStringList& holders);
