#pragma once
// Sizes of files and folders, cached in GLOB_FileSizeCache for one scan
// (files and folders under keys of their own); user-interface thread only.
#include <cstdint>

#include "foundation/text/Text.h"

// Sets GLOB_ProgressPath to the folder, then GetDirSizeEx with depth 4.
uint64_t GetDirSize(TextView folder, int64_t budgetMs);
// The files of the folder (given with a trailing "\") and of its subfolders
// down to `depth` levels, counted until `budgetMs` milliseconds have passed.
// A count cut short by the budget is cached and answered like a whole one.
int64_t GetDirSizeEx(TextView folder, int64_t budgetMs, int32_t depth);
// The size of a file; 0 for a folder, a missing path or a negative size.
int64_t GetFileSizeCached(TextView path);
