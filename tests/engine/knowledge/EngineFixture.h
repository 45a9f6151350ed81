#pragma once
// Every engine test starts from created, empty containers, as a fresh run's
// first scan does: nothing an earlier test left, memos included.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "support/FreshRun.h"

class EngineTest : public testing::Test {
 protected:
  void SetUp() override {
    InstalledApps_Init();
    ForgetWhatTheRunKept();
  }
};
