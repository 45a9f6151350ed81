// The shell, browser-policy, software-key and policy passes on programs their
// installers put into the prefix, with the traces the shell and policies
// would record of one of them imported beside: every trace goes to its
// program, and the vendor key two programs share goes to neither.
#include <gtest/gtest.h>

#include <thread>

#include "ProcessRunner.h"
#include "engine/discovery/browser/BrowserPasses.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/shell/ShellPasses.h"
#include "engine/discovery/vendors/SoftwareKeyPasses.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "support/AppModelStart.h"
#include "support/FreshRun.h"

namespace {

constexpr uint32_t kTracesTimeoutMs = 120'000;
const std::u16string kReg = u"C:\\windows\\system32\\reg.exe";
// The keys the fixture adds, deleted again after the test.
const char16_t* const kImportedKeys[] = {
    u"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\UFH\\SHC",
    u"HKLM\\SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy\\{6F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}",
    u"HKLM\\SOFTWARE\\Policies\\Brightwater Labs",
};
const char16_t* const kInstallers[] = {u"e2e_app_32", u"e2e_app_64", u"e2e_app_lumenfold"};
const char16_t* const kUninstallers[] = {
    u"C:\\Program Files (x86)\\Sweepnova E2E Vendor\\E2E App 32\\uninstall.exe",
    u"C:\\Program Files\\Sweepnova E2E Vendor\\E2E App 64\\uninstall.exe",
    u"C:\\Program Files\\Brightwater Labs\\Lumenfold Studio\\uninstall.exe",
};

TApp* Named(TextView name) {
  for (auto& [id, app] : *GLOB_AppList)
    if (app && FastSameText(app->Name(), name)) return app.get();
  return nullptr;
}

class ShellTracesE2E : public testing::Test {
 protected:
  void SetUp() override {
    // Earlier tests' programs came and went: their folder and key answers go.
    ForgetWhatTheRunKept();
    StartAppModelAsTheProgramDoes();
    engine::EmptyForScanStart();
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override {
    for (const char16_t* key : kImportedKeys) e2e::RunAndWait(kReg + u" delete \"" + key + u"\" /f /reg:64", kTracesTimeoutMs);
    for (const char16_t* uninstaller : kUninstallers) {
      if (!platform::Current().files().FileExists(uninstaller)) continue;
      e2e::RunAndWait(u"\"" + Text(uninstaller) + u"\" /S", kTracesTimeoutMs);
      for (int i = 0; i < 600 && platform::Current().files().FileExists(uninstaller); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    engine::EmptyForScanStart();
  }
};

TEST_F(ShellTracesE2E, TracesGoToTheirProgramAndASharedVendorKeyToNeither) {
  for (const char16_t* installer : kInstallers)
    ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\" + Text(installer) + u".exe /S", kTracesTimeoutMs),
              std::optional<uint32_t>(0));
  ASSERT_EQ(e2e::RunAndWait(kReg + u" import C:\\SweepnovaInstallers\\shell_traces.reg /reg:64", kTracesTimeoutMs),
            std::optional<uint32_t>(0));
  FindApps_Registry_Uninstall();
  TApp* lumenfold = Named(u"Lumenfold Studio");
  TApp* app32 = Named(u"Sweepnova E2E App 32");
  TApp* app64 = Named(u"Sweepnova E2E App 64");
  ASSERT_TRUE(lumenfold && app32 && app64);

  FindApps_Registry_UFH_SHC();
  FindApps_Registry_IE_ElevationPolicy();
  FindApps_Registry_SoftwareKeys();
  FindApps_Registry_Policies();

  const Text items[] = {
      u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UFH\\SHC\\ : 41",
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy\\"
      u"{6F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}\\",
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Brightwater Labs\\Lumenfold Studio\\",
      u"HKEY_LOCAL_MACHINE\\Software\\Brightwater Labs\\Lumenfold Studio\\",
  };
  for (const Text& item : items)
    EXPECT_TRUE(lumenfold->HasData(item, 0)) << TextToUtf8(item) << " <- " << TextToUtf8(lumenfold->GetDataSource(item));
  const Text shared = u"HKEY_CURRENT_USER\\Software\\Sweepnova E2E Vendor\\";
  for (TApp* app : {app32, app64, lumenfold}) EXPECT_FALSE(app->HasData(shared, 0)) << TextToUtf8(app->Name());
}

}  // namespace
