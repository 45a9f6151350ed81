// The Store passes on the real machine under Wine, which has neither Store
// packages nor PowerShell: the stand-in at PowerShell's path writes the
// recorded package list, and the prefix holds the registry traces of
// fixtures/store.reg.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/discovery/JobFixtures.h"
#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/jobs/Launchers.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "support/EngineStart.h"

using namespace platform;

namespace {

class StoreOnWindows : public testing::Test {
 protected:
  void SetUp() override {
    StartEngineAsTheProgramDoes();
    InstalledApps_ClearAll();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override {
    GLOB_ScanMode = TScanMode::smNormal;
    InstalledApps_ClearAll();
  }
  // The scan's program whose removal command names the package.
  static TApp* ProgramRemoving(TextView package) {
    const Text command = u"Get-AppxPackage -all '" + Text(package) + u"' | Remove-AppxPackage -AllUsers";
    for (auto& [id, app] : *GLOB_AppList)
      if (app && app->AppxUninst() == command) return app.get();
    return nullptr;
  }
};

TEST_F(StoreOnWindows, AScanListsTheRecordedPackagesAsStoreProgramsWithTheirTraces) {
  ASSERT_TRUE(IsUserAdmin()) << "the prefix's user is an administrator";
  // One job's list read once leaves the "_last" copy, so the scan below lists
  // the packages whether or not its own job has written its list in time.
  InstalledApps_DeleteOldTempFiles();
  const std::string packages = JobFixtureBytes("appx-list.txt");
  FindApps_From_AppX_Start();
  ASSERT_FALSE(GLOB_AppxJobFile.empty());
  const Text jobFile = GLOB_AppxJobFile;
  std::string bytes;
  for (int round = 0; round < 400 && bytes.size() < packages.size(); ++round) {
    bytes.clear();
    (void)Current().files().ReadFileBytes(jobFile, bytes);
    Current().clock().Sleep(50);
  }
  ASSERT_EQ(bytes, packages);
  FindApps_From_AppX(true);
  EXPECT_FALSE(Current().files().FileExists(jobFile));
  EXPECT_TRUE(Current().files().FileExists(JobFileFolder() + u"Sweepnova_can_delete_x1_last.tmp"));

  // The packages' folders, so that the finish step sees installed programs, not leftovers.
  for (TextView folder : {u"Vendor.Editor_2.1.5.0_x64__abcdefghijk12", u"Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty",
                          u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c"}) {
    const std::wstring path = L"C:\\Program Files\\WindowsApps\\" + std::wstring(folder.begin(), folder.end());
    CreateDirectoryW(L"C:\\Program Files\\WindowsApps", nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
    CopyFileW(L"C:\\windows\\notepad.exe", (path + L"\\app.exe").c_str(), FALSE);
  }
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  for (TextView package : {u"Vendor.Editor", u"Contoso.PhotoStudio", u"Tailspin.ToyBox"}) {
    TApp* app = ProgramRemoving(package);
    ASSERT_NE(app, nullptr) << TextToUtf8(package);
    EXPECT_EQ(app->AppType(), TAppType::appAppx) << TextToUtf8(package);
  }
  for (TextView package : {u"Fabrikam.NotesLite", u"Litware.Reader", u"Northwind.Traders"})
    EXPECT_EQ(ProgramRemoving(package), nullptr) << TextToUtf8(package);
  TApp* photo = ProgramRemoving(u"Contoso.PhotoStudio");
  ASSERT_NE(photo, nullptr);
  EXPECT_TRUE(photo->HasData(
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\InstallService\\State\\CategoryCache\\ : 9NBLGGH4R32N",
      0));
  bool sketch = false;
  for (auto& [id, app] : *GLOB_AppList)
    sketch = sketch || (app && FastContainsText(u"Sketchwise", app->Name()));
  EXPECT_TRUE(sketch) << "made from its Store class";
}

}  // namespace
#endif
