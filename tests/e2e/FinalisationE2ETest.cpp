// Programs installed by real installers, finalised as the scan's finish step
// finalises them: type, main folder, executable, shortcut, publisher, version
// and install date come from what the installers wrote.
#include <gtest/gtest.h>

#include <thread>

#include "ProcessRunner.h"
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/model/finalisation/FinishDetectors.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppModel.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "support/AppModelStart.h"

using namespace platform;

namespace {

constexpr uint32_t kFinaliseTimeoutMs = 120'000;

class InstalledProgramFinalisation : public testing::Test {
 protected:
  void SetUp() override {
    StartAppModelAsTheProgramDoes();
    engine::EmptyForScanStart();
  }
  void TearDown() override { engine::EmptyForScanStart(); }

  // What the uninstall pass knows of a program: its entry, its command and version.
  static TApp* FromUninstallEntry(const Text& key) {
    TApp* app = FindApp_AddOrGetApp(ReadRegData_Name(key), u"", 1, TStringList(), u"e2e", TAppType::appNotSet);
    if (app == nullptr) return nullptr;
    app->AddData(key + u"\\", TPathType::ptRegKey, u"e2e", true);
    app->SetUninstallString(ReadRegDataEx(key, 4), u"e2e");
    app->SetVersion(ReadRegDataEx(key, 7), u"e2e");
    return app;
  }

  static void FinishScan(TApp& app) {
    app.AutoFixAppxAppName();
    FinishStep_DetectFacts(app);
    app.FinalizeData_DetectAppType(true);
  }

  static void ExpectSame(TextView actual, TextView expected) {
    EXPECT_TRUE(FastSameText(actual, expected)) << TextToUtf8(actual) << " != " << TextToUtf8(expected);
  }
};

TEST_F(InstalledProgramFinalisation, NsisProgram) {
  ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_64.exe /S", kFinaliseTimeoutMs),
            std::optional<uint32_t>(0));
  const Text key = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp64";
  const Text location = u"C:\\Program Files\\Sweepnova E2E Vendor\\E2E App 64\\";
  const auto programData = Current().environment().Get(u"ProgramData");
  ASSERT_TRUE(programData.has_value());
  const Text menuLink = *programData + u"\\Microsoft\\Windows\\Start Menu\\Programs\\E2E App 64\\E2E App 64.lnk";

  TApp* app = FromUninstallEntry(key);
  ASSERT_NE(app, nullptr);
  // What the other passes found: its vendor key, its folder and its shortcut.
  app->AddData(u"HKEY_LOCAL_MACHINE\\Software\\Sweepnova E2E Vendor\\E2E App 64\\", TPathType::ptRegKey, u"e2e", true);
  app->AddData(location, TPathType::ptDir, u"e2e", true);
  app->AddData(menuLink, TPathType::ptFile, u"e2e", true);
  EXPECT_TRUE(app->Publisher().empty());
  FinishScan(*app);

  EXPECT_EQ(app->AppType(), TAppType::appNormal) << TextToUtf8(app->AppTypeSetID());
  // The record's main-folder setter climbs to the vendor's folder when the
  // own-name search finds the program there and not in its own folder's name.
  EXPECT_TRUE(FastStartsText(app->MainAppDir(), location)) << TextToUtf8(app->MainAppDir());
  EXPECT_TRUE(FastContainsText(u"Sweepnova E2E Vendor", app->MainAppDir())) << TextToUtf8(app->MainAppDir());
  ExpectSame(app->MainExeFile(), location + u"E2EApp.exe");
  ExpectSame(app->MainShortcut(), menuLink);
  EXPECT_EQ(app->Publisher(), u"Sweepnova E2E Vendor");
  EXPECT_EQ(app->Version(), u"1.2.3");
  EXPECT_GT(app->GetInstallDate(), 10.0) << "from the files the installer wrote";

  RegValue quiet;
  ASSERT_EQ(Current().registry().ReadValue(RegRoot::LocalMachine,
                                           u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp64",
                                           RegView::Key64, u"QuietUninstallString", quiet),
            Status::Ok);
  ASSERT_TRUE(e2e::RunAndWait(quiet.text, kFinaliseTimeoutMs).has_value());
  for (int i = 0; i < 600 && Current().files().DirectoryExists(location); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

TEST_F(InstalledProgramFinalisation, MsiProgram) {
  const std::u16string productCode = u"{5A1C3F2E-7B4D-4E8A-9C61-2D3E4F5A6B7C}";
  const std::u16string msiexec = u"C:\\windows\\system32\\msiexec.exe";
  ASSERT_EQ(e2e::RunAndWait(msiexec + u" /i C:\\SweepnovaInstallers\\e2e_msi.msi /qn", kFinaliseTimeoutMs),
            std::optional<uint32_t>(0));
  const Text key =
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + productCode;
  const Text location = u"C:\\Program Files (x86)\\Sweepnova E2E Vendor\\E2E Msi App\\";

  TApp* app = FromUninstallEntry(key);
  ASSERT_NE(app, nullptr);
  app->AddData(location + u"readme.txt", TPathType::ptFile, u"e2e", true);
  FinishScan(*app);

  EXPECT_EQ(app->Name(), u"Sweepnova E2E Msi App");
  EXPECT_EQ(app->Publisher(), u"Sweepnova E2E Vendor");
  EXPECT_EQ(app->Version(), u"2.0.0");
  // The package installs a text file and no program, and Wine's entry gives no
  // uninstall command for the program: every installed sign but the folder is missing.
  EXPECT_EQ(app->AppType(), TAppType::appLeftover);
  EXPECT_EQ(app->AppTypeSetID(), u"FinalizeData_DetectAppType-4: 7 / 1");
  EXPECT_TRUE(FastStartsText(app->MainAppDir(), location)) << TextToUtf8(app->MainAppDir());
  EXPECT_TRUE(app->MainExeFile().empty()) << "the package installs no program";
  EXPECT_TRUE(app->MainShortcut().empty());
  EXPECT_GT(app->GetInstallDate(), 10.0);

  ASSERT_EQ(e2e::RunAndWait(msiexec + u" /x " + productCode + u" /qn", kFinaliseTimeoutMs),
            std::optional<uint32_t>(0));
}

}  // namespace
