/*
 * Two small steps of a scan: one runs the known-name query for its side effect, the other empties
 * the candidate lists.
 */
#include "engine/discovery/scan/ScanRowSteps.h"

#include "engine/knowledge/globals/AppModelQueries.h"
#include "engine/knowledge/globals/EngineGlobals.h"

void RebuildKnownNameSearches() { engine::AppModelQueries().HasKnownAppName(u"xxxxx", false, false); }

void EmptyAllCandidateLists() {
  GLOB_AllPotentialSoftwareKeysAll->Clear();
  GLOB_AllPotentialSoftwareDirsAll->Clear();
}
