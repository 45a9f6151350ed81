#pragma once
// Cutting a found folder, file, registry key or value down to the part that
// names its owner: user names, drive letters, roaming/local, download and
// plug-in folders and generic trailing words carry no owner. Pure functions
// over the start-up word sets; safe across threads once those are built.
#include "foundation/text/Text.h"

// Keeps the window alive, then reduces; empty when the item names no program part.
Text ReduceItemToAppPart(TextView item);
Text ReduceItemToAppPartCore(TextView item);
// The same without a copy, for callers that only read it: the view holds until
// this thread's next reduction.
TextView ReduceItemToAppPartView(TextView item);
// Keeps the window alive, then reduces without a copy.
TextView ReduceItemToAppPartViewKeepingWindow(TextView item);
// Enters the reductions this thread keeps for the scan, emptied by
// InstalledApps_ClearAll; called on the user-interface thread at start-up.
void RegisterItemAppPartMemo();
