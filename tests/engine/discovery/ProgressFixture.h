#pragma once
// Discovery tests that count progress steps: the counter at 0, the mode at
// smNormal and an item named, so that every step counts.
#include "engine/discovery/DiscoveryFixture.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/globals/ScanMode.h"

class ProgressCountingTest : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    GLOB_ProgressVal = 0;
    GLOB_ScanMode = TScanMode::smNormal;
    GLOB_ProgressPath = u"c:\\program files\\tool\\";
  }
  void TearDown() override {
    GLOB_ScanMode = TScanMode::smNormal;
    GLOB_ProgressPath.clear();
    DiscoveryTest::TearDown();
  }
};
