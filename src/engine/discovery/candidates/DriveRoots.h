#pragma once
// The machine's drive roots and the tidying of candidate root folders. Stateless.
#include "foundation/containers/StringList.h"

// The logical drive roots such as "C:\" (at most 128; entries of other lengths are left out).
TStringList GetLogicalDriveRoots();
// Rebuilds `list` as a sorted set of its entries trimmed and lower-cased,
// without recycle bins, system volume folders and other system entries.
void FilterRootDirs(TStringList& list);
