// The helper unit's start-up sets, built once for every test of this program
// as the program's start does, on a machine that registers no Store package:
// a test that reaches the item routines finds them whichever test runs first.
#include <gtest/gtest.h>

#include "engine/knowledge/HelperUnitSetup.h"

namespace {

class DiscoveryEnvironment : public testing::Environment {
 public:
  void SetUp() override { InitHelperUnitOnEmptyMachine(); }
};

const testing::Environment* const kDiscoveryEnvironment = testing::AddGlobalTestEnvironment(new DiscoveryEnvironment);

}  // namespace
