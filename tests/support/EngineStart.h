#pragma once
// The engine's start-up as the program does it, for tests that run whole
// scans. Header only: the including test links the engine. Each step runs once.
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/model/index/AppModel.h"
#include "foundation/runtime/Startup.h"

inline void StartEngineAsTheProgramDoes() {
  InitFoundation();
  InstalledApps_Helper_Init();
  InstalledApps_Init();
  InitAppModel();
  InstalledApps_Scan_Init();
}
