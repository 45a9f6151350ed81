#pragma once
// The engine started as the program starts it and a window layer whose
// messages a test can pump; the scans' kept answers, the program list and the
// start-up values a removal run wrote are forgotten after each test, so that
// one test's programs and runs do not reach the next.
#include <gtest/gtest.h>
#include <windows.h>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "support/EngineStart.h"
#include "support/FreshRun.h"
#include "support/RunOnceValues.h"
#include "ui/window/win32/Win32Application.h"

namespace e2e {

// One thread.
class WindowE2ETest : public testing::Test {
 protected:
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }
  void TearDown() override {
    GLOB_AppList->clear();
    ForgetWhatTheRunKept();
    testsupport::ForgetOurRunOnceValues();
  }

  void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
      FApplication.ProcessMessages();
      Sleep(10);
    }
  }

  ui::win32::Application FApplication;
};

}  // namespace e2e
