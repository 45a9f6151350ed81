#pragma once
// Whether a file or folder exists, as the engine asks it again and again. A
// test that finds nothing is repeated once with WOW64 file-system redirection
// off, so a 32-bit process also sees the real System32. What cannot be told
// (access denied, a lost share) counts as present: an item is never taken for
// gone because it could not be looked at.
// The cached forms keep their answers in GLOB_FileExistsCache,
// GLOB_DirExistsCache and GLOB_DirMissingCache; every form reads through the
// scan's attribute memo (AttributeMemo.h). User-interface thread only.
#include "foundation/text/Text.h"

// Uncached, for the removal: a file or a folder.
bool FileOrDirExists(TextView path);
// A file (not a folder); False at once below a folder known to be missing.
bool FileExistsCached(TextView path);
// A folder; a missing one is remembered for the file tests below it.
bool DirExistsCached(TextView path);
