#pragma once
// What the end-to-end tests of whole scans share: the engine started as the
// program starts it, a normal-mode scan of the prefix, and the programs it
// listed under one name.
#include <gtest/gtest.h>

#include <vector>

#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "support/EngineStart.h"

namespace e2e {

// One thread: the test's.
class EngineScanE2E : public testing::Test {
 protected:
  // The whole scan's passes create programs.
  void SetUp() override { StartEngineAsTheProgramDoes(); }
  void TearDown() override {
    GLOB_AppList->clear();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  static void Scan() {
    GLOB_AppList->clear();
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    ASSERT_FALSE(GLOB_ScanRunning);
  }
  static std::vector<TApp*> Named(TextView name) {
    std::vector<TApp*> apps;
    for (auto& [id, app] : *GLOB_AppList)
      if (app && FastSameText(app->Name(), name)) apps.push_back(app.get());
    return apps;
  }
};

}  // namespace e2e
