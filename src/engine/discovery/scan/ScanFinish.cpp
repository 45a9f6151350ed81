#include "engine/discovery/scan/ScanFinish.h"

#include "engine/discovery/scan/FinishAlgorithms.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"

void Main_InstalledApps_GenerateList_Finalize_UnifyPublishers() { UnifyProgramPublishers(*GLOB_AppList); }

void Main_InstalledApps_GenerateList_FinalizeAll() {
  InstalledApps_IncProgressSafe();
  RebuildKnownAppNameSearches();
  Main_InstalledApps_GenerateList_Finalize_UnifyPublishers();
  InstalledApps_ClearAll();
}
