#pragma once
// The two rows of the pass list that are the driver's own work. User-interface thread only.

// Rebuilds the known-name and known-publisher searches when the found names grew;
// its answer for the dummy term is not used.
void RebuildKnownNameSearches();
// Empties GLOB_AllPotentialSoftwareKeysAll, then GLOB_AllPotentialSoftwareDirsAll.
void EmptyAllCandidateLists();
