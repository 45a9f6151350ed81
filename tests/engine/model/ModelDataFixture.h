#pragma once
// The app model's data tests run on their own fake machine, with the helper
// unit's start-up sets built once and the engine's containers empty as at a
// scan's start.
#include <gtest/gtest.h>

#include "engine/knowledge/HelperUnitSetup.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "platform/fake/FakeMachine.h"

class ModelDataTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitHelperUnitOnEmptyMachine();
    InstalledApps_Init();
  }
  void SetUp() override {
    InstalledApps_ClearAll();
    m.env.Set(u"SystemRoot", u"C:\\Windows");
    m.env.Set(u"ProgramFiles", u"C:\\Program Files");
    m.env.Set(u"ProgramFiles(x86)", u"C:\\Program Files (x86)");
  }
  void TearDown() override { InstalledApps_ClearAll(); }

  platform::FakeMachine m;
  platform::ScopedMachine scoped{m};
};
