#pragma once
// What the end-to-end tests of single passes share: the app model as the
// program starts it, with no programs before or after each test and the scan
// in its normal mode, with the built-in lists the passes read; and the quiet uninstall of an NSIS test program.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ProcessRunner.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "platform/Machine.h"
#include "support/AppModelStart.h"

namespace e2e {

// One thread: the test's.
class PassesE2E : public testing::Test {
 protected:
  void SetUp() override {
    StartAppModelAsTheProgramDoes();
    InitBuiltinStringTrees();
    InitAntivirusAndSystemAppSearch();
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override {
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
  }
};

// Runs the quiet uninstall command of the NSIS program listed as `uninstallName`
// in `view`, if it is installed, and waits until the uninstaller's copy has
// removed `folder`.
inline void UninstallNsisProgram(const std::u16string& uninstallName, platform::RegView view,
                                 const std::u16string& folder, uint32_t timeoutMs) {
  platform::RegValue quiet;
  if (platform::Current().registry().ReadValue(platform::RegRoot::LocalMachine,
                                               u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + uninstallName,
                                               view, u"QuietUninstallString", quiet) != platform::Status::Ok)
    return;
  RunAndWait(quiet.text, timeoutMs);
  for (int i = 0; i < 600 && platform::Current().files().DirectoryExists(folder); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace e2e
