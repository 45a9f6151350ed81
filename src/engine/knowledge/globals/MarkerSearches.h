#pragma once
// Two fixed word searches of the scan: words that mark security software, and
// markers of paths and MUI-cache entries that belong to Windows' own apps.
// Rebuilt by every scan's start step; user-interface thread only.
#include "foundation/search/FastStringSearch.h"

extern TFastStringSearch* GLOB_AntivirusWords;
extern TFastStringSearch* GLOB_SystemAppPathMarkers;

// Replaces both searches with new ones.
void InitAntivirusAndSystemAppSearch();
