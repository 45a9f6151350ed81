// The first whole scan on a real prefix: the programs that real installers put
// there are listed once each with their anchors and data, and a scan lists
// nothing that is not really there.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "EngineScanE2EFixture.h"
#include "ProcessRunner.h"
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "support/EngineStart.h"

using namespace platform;

namespace {

constexpr uint32_t kWholeScanTimeoutMs = 120'000;
constexpr std::u16string_view kWholeScanMsiCode = e2e::kTestMsiProductCode;

class WholeScan : public e2e::EngineScanE2E {
 protected:
  // Something the program stands on exists: its uninstall key, main executable or main folder.
  static bool IsReallyThere(const TApp& app) {
    return (!app.UninstallKey().empty() && RegPathExistsCore(app.UninstallKey())) ||
           (!app.MainExeFile().empty() && Current().files().FileExists(app.MainExeFile())) ||
           (!app.MainAppDir().empty() && Current().files().DirectoryExists(app.MainAppDir()));
  }
};

TEST_F(WholeScan, ListsOnlyWhatIsThere) {
  Scan();
  for (auto& [id, app] : *GLOB_AppList) {
    if (!app || app->Name().empty()) continue;
    // The shared test prefix may hold the Store fixture's registrations, whose
    // packages the prefix cannot install: a Store program stands on those.
    if (FastContainsText(u"appx", app->DetectionSource())) continue;
    EXPECT_TRUE(IsReallyThere(*app)) << TextToUtf8(app->Name()) << " from " << TextToUtf8(app->DetectionSource());
    EXPECT_FALSE(FastStartsText(u"Sweepnova E2E", app->Name())) << "not installed now";
  }
}

TEST_F(WholeScan, ListsEachInstalledProgramOnce) {
  ASSERT_TRUE(e2e::InstallTestPrograms(kWholeScanTimeoutMs));
  Scan();

  struct Expected {
    const char16_t* bits;
    const char16_t* programFiles;
    const char16_t* keyPath;
  } nsis[] = {{u"32", u"C:\\Program Files (x86)", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"},
              {u"64", u"C:\\Program Files", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"}};
  for (const Expected& e : nsis) {
    const Text bits(e.bits);
    SCOPED_TRACE(TextToUtf8(bits));
    const std::vector<TApp*> apps = Named(u"Sweepnova E2E App " + bits);
    ASSERT_EQ(apps.size(), 1u);
    TApp& app = *apps.front();
    const Text folder = Text(e.programFiles) + u"\\Sweepnova E2E Vendor\\E2E App " + bits + u"\\";
    EXPECT_EQ(app.Publisher(), u"Sweepnova E2E Vendor");
    EXPECT_TRUE(FastSameText(app.MainAppDir(), folder)) << TextToUtf8(app.MainAppDir());
    EXPECT_TRUE(FastSameText(app.UninstallKey(), Text(e.keyPath) + u"SweepnovaE2EApp" + bits + u"\\"))
        << TextToUtf8(app.UninstallKey());
    EXPECT_TRUE(FastSameText(app.UninstalString(), u"\"" + folder + u"uninstall.exe\" /S")) << TextToUtf8(app.UninstalString());
    EXPECT_EQ(ReadRegDataEx(app.UninstallKey(), 7), u"1.2.3") << "the version its entry gives";
    EXPECT_TRUE(app.HasData(folder, 0));
    EXPECT_TRUE(app.HasData(folder + u"E2EApp.exe", 0));
    EXPECT_TRUE(app.HasData(app.UninstallKey(), 0));
  }
  const std::vector<TApp*> msi = Named(u"Sweepnova E2E Msi App");
  ASSERT_EQ(msi.size(), 1u);
  EXPECT_EQ(msi.front()->Publisher(), u"Sweepnova E2E Vendor");
  EXPECT_TRUE(FastContainsText(kWholeScanMsiCode, msi.front()->UninstallKey())) << TextToUtf8(msi.front()->UninstallKey());
  EXPECT_TRUE(FastContainsText(kWholeScanMsiCode, msi.front()->UninstalString())) << TextToUtf8(msi.front()->UninstalString());
  EXPECT_EQ(ReadRegDataEx(msi.front()->UninstallKey(), 7), u"2.0.0");
  EXPECT_TRUE(msi.front()->HasData(msi.front()->UninstallKey(), 0));

  // Uninstalled again, they are no longer listed.
  ASSERT_TRUE(e2e::UninstallTestPrograms(kWholeScanTimeoutMs));
  GLOB_AppList->clear();
  Scan();
  for (const char16_t* name : {u"Sweepnova E2E App 32", u"Sweepnova E2E App 64", u"Sweepnova E2E Msi App"})
    EXPECT_TRUE(Named(name).empty()) << TextToUtf8(name);
}

}  // namespace
