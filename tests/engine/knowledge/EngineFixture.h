#pragma once
// Every engine test starts from created, empty scan containers, as a scan does.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"

class EngineTest : public testing::Test {
 protected:
  void SetUp() override {
    InstalledApps_Init();
    engine::EmptyForScanStart();
  }
};
