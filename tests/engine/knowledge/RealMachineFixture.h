#pragma once
// Engine tests on the real machine under Wine: the foundation set up and the
// scan's caches empty before and after each test.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/runtime/Startup.h"

class RealMachineEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    InitFoundation();
    InstalledApps_Init();
    InstalledApps_ClearAll();
  }
  void TearDown() override { InstalledApps_ClearAll(); }
};
