#pragma once
// The engine started as the program starts it and a window layer whose
// messages a test can pump; the scans' kept answers and the program list are
// forgotten after each test, so that one test's programs do not reach the next.
#include <gtest/gtest.h>
#include <windows.h>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "support/EngineStart.h"
#include "support/FreshRun.h"
#include "ui/window/win32/Win32Application.h"

namespace e2e {

// One thread.
class WindowE2ETest : public testing::Test {
 protected:
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }
  void TearDown() override {
    GLOB_AppList->clear();
    ForgetWhatTheRunKept();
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
