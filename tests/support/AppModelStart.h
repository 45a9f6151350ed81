#pragma once
// The engine's containers and the app model as the program's start makes
// them, for tests that make programs without scanning; a scan's start then
// empties the containers. Header only: the including test links the app model.
// Each step runs once however often it is called.
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/model/index/AppModel.h"

inline void StartAppModelAsTheProgramDoes() {
  InstalledApps_Helper_Init();
  InstalledApps_Init();
  InitAppModel();
}
