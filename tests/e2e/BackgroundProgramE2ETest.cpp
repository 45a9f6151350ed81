// A background program that a real installer put into the prefix: its
// service (registered by the service manager), startup entries, firewall rule
// and application path go to it in a whole scan, and to no other program.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "EngineScanE2EFixture.h"
#include "ProcessRunner.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "support/EngineStart.h"

namespace {

constexpr uint32_t kBackgroundTimeoutMs = 120'000;
constexpr const char16_t* kHarborFolder = u"C:\\Program Files\\Harborlight\\Harborlight Sync";

class BackgroundProgramE2E : public e2e::EngineScanE2E {
 protected:
  // Runs the silent uninstaller, then waits for the program's folder to go, because the process
  // started can end before the files are removed. The path is quoted because it contains blanks.
  static bool Uninstall() {
    if (!e2e::RunAndWait(u"\"" + Text(kHarborFolder) + u"\\uninstall.exe\" /S", kBackgroundTimeoutMs)) return false;
    // wchar_t has 16 bits on Windows, so the UTF-16 units can be copied one by one.
    const std::filesystem::path folder(std::wstring(kHarborFolder, kHarborFolder + Length(kHarborFolder)));
    // 600 steps of 100 ms end the wait after about a minute.
    for (int i = 0; i < 600 && std::filesystem::exists(folder); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return true;
  }
};

TEST_F(BackgroundProgramE2E, ItsServiceStartupEntriesAndRuleGoToIt) {
  // The program must be in place before the scan; a run that yields no exit code compares unequal
  // to 0 and stops the test too.
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_harborlight.exe /S", kBackgroundTimeoutMs),
            std::optional<uint32_t>(0));
  Scan();

  const std::vector<TApp*> apps = Named(u"Harborlight Sync");
  // Stops on none or several, since the checks below take front() as the one owner.
  ASSERT_EQ(apps.size(), 1u);
  // A text ending in a backslash names a whole key; where " : " follows, the name of a value in
  // that key comes after it.
  const Text items[] = {
      u"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\HarborlightSync\\",
      u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\ : HarborlightSync",
      u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce\\ : HarborlightSyncWelcome",
      u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run\\ : "
      u"HarborlightSync",
      u"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\"
      u"FirewallRules\\ : {HarborlightSync-In}",
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\hsync.exe\\",
  };
  for (const Text& item : items) {
    EXPECT_TRUE(apps.front()->HasData(item, 0)) << TextToUtf8(item);
    for (auto& [id, app] : *GLOB_AppList) {
      // An empty slot has no program to ask, and the program itself is the one permitted owner.
      if (!app || app.get() == apps.front()) continue;
      EXPECT_FALSE(app->HasData(item, 0)) << TextToUtf8(app->Name());
    }
  }
  ASSERT_TRUE(Uninstall());
}

}  // namespace
