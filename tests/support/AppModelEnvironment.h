#pragma once
// A fake machine that registers no Store package, with the foundation, the
// engine's containers and the app model set up on it as the program's start
// does, once for a whole test program. Header only: the including test links
// the app model. Not thread-safe: GoogleTest sets it up on the main thread.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/MarkerSearches.h"
#include "foundation/runtime/Startup.h"
#include "platform/fake/FakeMachine.h"
#include "support/AppModelStart.h"

namespace testsupport {

class AppModelEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    platform::SetCurrent(&FMachine);
    InitFoundation();
    StartAppModelAsTheProgramDoes();
    // As the scan's start step does.
    InitAntivirusAndSystemAppSearch();
  }
  void TearDown() override { platform::SetCurrent(nullptr); }

 private:
  platform::FakeMachine FMachine;
};

}  // namespace testsupport
