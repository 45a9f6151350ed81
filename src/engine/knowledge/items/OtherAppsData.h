#pragma once
// Whether a registry key tree mentions programs other than the one about to
// claim it, in value names or value data, so that the data expansion leaves
// shared keys alone. A tree too large or too deep to read within its budget,
// or one that cannot be read, counts as shared. User-interface thread only.
#include <cstdint>

#include "foundation/search/FastStringSearch.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

// `ownNames` are the claiming program's names; a text that contains one of them
// is its own. Reads at most 10 values in all and 6 levels of keys.
bool RegKeyHasOtherAppsData(platform::RegRoot root, TextView subKey, TextList ownNames);
// `budget` counts the values still allowed on this branch, `depth` the levels.
bool RegKeyHasOtherAppsDataCore(platform::RegRoot root, TextView subKey, TFastStringSearch& ownNames, int32_t budget,
                                int32_t depth);
