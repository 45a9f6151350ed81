#pragma once
// The shell's MuiCache: the display name and company of every executable a
// user has run. The pass gives each cache value to the owner of its
// executable or name, fills GLOB_MuiCacheData, and makes programs of
// executables under the program-files folders that no program owns.
// User-interface thread only.
#include "foundation/text/Text.h"

// Run twice by the scan: the second run, with more programs known, gives
// more values an owner; what it adds again is equal to what the first added.
void FindApps_Registry_MuiCache();
// The scan's first run: keeps what it learnt of the value names for the second.
void FindApps_Registry_MuiCache_FirstRun();
// The name a new program of an unowned executable takes: the first and second
// folder below the program-files folder joined by a blank, or the first alone
// when the two make no common program name; empty for a shorter path.
Text MuiCacheCandidateName(TextView exe);
