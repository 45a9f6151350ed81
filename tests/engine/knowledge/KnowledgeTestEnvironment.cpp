// The engine's containers and the helper unit's start-up sets, created once
// for every test of this program as the program's start does, on a machine
// that registers no Store package.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "platform/fake/FakeMachine.h"

namespace {

class KnowledgeEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    InstalledApps_Init();
    platform::FakeMachine empty;
    const platform::ScopedMachine scoped(empty);
    InstalledApps_Helper_Init();
  }
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new KnowledgeEnvironment);

}  // namespace
