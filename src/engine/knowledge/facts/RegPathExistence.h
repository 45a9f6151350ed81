#pragma once
// Whether a registry key or value item exists, in the 64-bit view. Only a key
// that is surely not there is remembered as missing (GLOB_RegKeyMissingCache);
// one that cannot be opened for want of rights exists, and an item that cannot
// be looked at counts as present. Answers are kept in GLOB_RegPathExistsCache.
// User-interface thread only.
#include "foundation/text/Text.h"

bool RegPathExistsCached(TextView item);
// The uncached test; it still reads and fills the missing-key memo.
bool RegPathExistsCore(TextView item);
