#pragma once
// The gate before any folder, file, key or value is attributed to a program or
// removed: roots, Windows' own places and what every profile shares.
#include "foundation/text/Text.h"

// True for a path or key that must never be attributed or removed. A text the
// rules cannot judge (no valid item path, a UNC path) is dangerous too; it adds
// one line to GLOB_DiagMessages.
bool IsDangerousPath(TextView path);
