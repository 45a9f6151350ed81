#pragma once
// The helper unit's start-up sets, built once for a test program on an empty
// fake machine (no Store packages, no class names).
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/runtime/Startup.h"
#include "platform/fake/FakeMachine.h"

inline void InitHelperUnitOnEmptyMachine() {
  InitFoundation();
  platform::FakeMachine empty;
  const platform::ScopedMachine scoped(empty);
  InstalledApps_Helper_Init();
}
