#pragma once
// What the scan learns about Store packages, keyed by every variant of a
// package's model ids: display name, publisher, install folder, executable
// (relative to the folder), version and activatable class ids. The tables are
// the engine's GLOB_AppxModelIDTo... containers; user-interface thread only.
#include "foundation/text/Text.h"

// The selector texts that name the six tables.
inline constexpr TextView kAppxModelIDToName = u"GLOB_AppxModelIDToName";
inline constexpr TextView kAppxModelIDToPub = u"GLOB_AppxModelIDToPub";
inline constexpr TextView kAppxModelIDToDir = u"GLOB_AppxModelIDToDir";
inline constexpr TextView kAppxModelIDToExe = u"GLOB_AppxModelIDToExe";
inline constexpr TextView kAppxModelIDToVer = u"GLOB_AppxModelIDToVer";
inline constexpr TextView kAppxModelIDToAXC = u"GLOB_AppxModelIDToAXC";

// Stores `value` under every variant of every id of `ids` in the selected
// table (class ids join the variant's list); values that do not fit the
// table are dropped. Every id joins GLOB_AppxModelIDs. Publishers of
// "microsoft." packages are never stored: the look-up answers those itself.
void SetAppxModelIDData(TextView selector, TextList ids, TextView value);
// The first value the selected table holds for a variant of the ids, longest
// variant first; for the class-id table the ids of the list, each followed by
// a line break. Empty when none.
Text GetAppxModelIDData(TextView selector, TextList ids);
