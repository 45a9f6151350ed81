#pragma once
// The name (and Store package) that identifies the owner of an item. Names once
// derived are remembered in GLOB_ItemAppNameCache, so later items that end with
// one are answered without the analysis. User-interface thread only (the cache
// has no lock).
#include "foundation/text/Text.h"

// True when the item yields no usable name (both outputs empty).
bool ExtractAppNameAndPackageFromItem(TextView item, Text& name, Text& package);
bool ExtractAppNameFromItem(TextView item, Text& name);
// Enters the memo of what item texts yield in the engine's register (kept for
// the whole run: its answers hold while the start-up sets stay).
void RegisterItemAppNameMemo();
