#include "engine/discovery/scan/ScanFinish.h"

#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/globals/EngineGlobals.h"

void Main_InstalledApps_GenerateList_FinalizeAll() {
  InstalledApps_IncProgressSafe();
  InstalledApps_ClearAll();
}
