#pragma once
// The finders' test before they trust a bare folder or file name as a
// program's name. User-interface thread only (the answers are remembered).
#include "engine/knowledge/names/CommonNames.h"

inline bool IsCommonProgramName(TextView name) { return !name.empty() && IsCommonAppName(name, false, false); }
