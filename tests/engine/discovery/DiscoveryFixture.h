#pragma once
// Every discovery test runs on its own fake machine, with the engine's
// containers created and empty as at a scan's start.
#include <gtest/gtest.h>

#include "engine/discovery/helpers/VirtualBoxGuest.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "platform/fake/FakeMachine.h"
#include "support/FreshRun.h"

class DiscoveryTest : public testing::Test {
 protected:
  void SetUp() override {
    InstalledApps_Init();
    // What a run keeps across scans (folder answers, shortcuts) came from an
    // earlier test's machine: every test has a machine of its own.
    ForgetWhatTheRunKept();
    RegisterVirtualBoxGuestMemo();
    ForgetVirtualBoxAnswer();
    m.env.Set(u"SystemRoot", u"C:\\Windows");
    m.env.Set(u"ProgramFiles", u"C:\\Program Files");
  }
  void TearDown() override { engine::EmptyForScanStart(); }

  // The answer is kept for the run; each test starts without one.
  static void ForgetVirtualBoxAnswer() { engine::FindContainer(u"VirtualBoxGuestMemo")->FClear(); }

  platform::FakeMachine m;
  platform::ScopedMachine scoped{m};
};
