// The foundation, the engine's containers and the app model, set up once for
// every test of this program as the program's start does.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/model/index/AppModel.h"
#include "foundation/runtime/Startup.h"
#include "platform/fake/FakeMachine.h"

namespace {

class ReviewEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    platform::SetCurrent(&FMachine);
    InitFoundation();
    InstalledApps_Helper_Init();
    InstalledApps_Init();
    InitAppModel();
    InitAntivirusAndSystemAppSearch();
  }
  void TearDown() override { platform::SetCurrent(nullptr); }

 private:
  platform::FakeMachine FMachine;
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new ReviewEnvironment);

}  // namespace
