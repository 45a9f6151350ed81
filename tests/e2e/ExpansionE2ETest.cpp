// Two programs installed side by side by their real installers, each known
// first only by its uninstall entry and folder as the uninstall pass finds
// them: the expansion of each finds its shortcut, executable and uninstall
// command, and nothing of the other (not even the vendor's shared keys).
#include <gtest/gtest.h>

#include <thread>

#include "ProcessRunner.h"
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/index/AppModel.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

using namespace platform;

namespace {

constexpr uint32_t kExpansionTimeoutMs = 120'000;

struct TInstalled {
  Text FBits;
  Text FOther;
  Text FUninstallKey;
  Text FProgramFiles;
  RegView FView;
};

const TInstalled kPrograms[] = {
    {u"32", u"64", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp32\\",
     u"C:\\Program Files (x86)", RegView::Key32},
    {u"64", u"32", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp64\\",
     u"C:\\Program Files", RegView::Key64},
};

Text Location(const TInstalled& p) {
  return p.FProgramFiles + u"\\Sweepnova E2E Vendor\\E2E App " + p.FBits + u"\\";
}

bool Lists(const TStringList& list, TextView item) { return list.IndexOf(FastLowerCase(item)) >= 0; }

class InstalledProgramsExpansion : public testing::Test {
 protected:
  void SetUp() override {
    InstalledApps_Helper_Init();
    InstalledApps_Init();
    InitAppModel();
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override {
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
    for (const TInstalled& p : kPrograms) {
      RegValue quiet;
      if (Current().registry().ReadValue(RegRoot::LocalMachine,
                                         u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp" + p.FBits,
                                         p.FView, u"QuietUninstallString", quiet) != Status::Ok)
        continue;
      e2e::RunAndWait(quiet.text, kExpansionTimeoutMs);
      for (int i = 0; i < 600 && Current().files().DirectoryExists(Location(p)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
};

TEST_F(InstalledProgramsExpansion, EachFindsItsOwnAndNothingOfTheOther) {
  for (const TInstalled& p : kPrograms)
    ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\e2e_app_" + p.FBits + u".exe /S", kExpansionTimeoutMs),
              std::optional<uint32_t>(0));
  // The scan's context as its start step collects it.
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllUserRootkeys();
  InstalledApps_Init_AllShortcuts();
  InstalledApps_Init_AllPotentialSoftwareDirsAll();
  InstalledApps_Init_AllPotentialSoftwareKeysAll();
  InstalledApps_Init_AllPotentialSoftwareDirsSafe();
  InstalledApps_Init_AllPotentialSoftwareKeysSafe();
  InstalledApps_Init_AllPotentialSoftwareFilesSafe();

  std::vector<std::shared_ptr<TApp>> apps;
  for (const TInstalled& p : kPrograms) {
    auto app = TApp::Create(u"Sweepnova E2E App " + p.FBits);
    app->SetPublisher(u"Sweepnova E2E Vendor", u"e2e");
    EXPECT_TRUE(app->AddData(p.FUninstallKey, TPathType::ptRegKey, u"e2e", false));
    EXPECT_TRUE(app->AddData(Location(p), TPathType::ptDir, u"e2e", false));
    apps.push_back(app);
  }
  for (const auto& app : apps) app->ExpandData();

  for (size_t i = 0; i < apps.size(); ++i) {
    const TInstalled& p = kPrograms[i];
    const TApp& app = *apps[i];
    SCOPED_TRACE(TextToUtf8(app.Name()));
    EXPECT_TRUE(Lists(app.Dirs(), Location(p)));
    int32_t shortcuts = 0;
    for (const Text& file : app.Files())
      if (FastEndsText(u"e2e app " + p.FBits + u".lnk", file)) ++shortcuts;
    EXPECT_GE(shortcuts, 1) << "the desktop's";
    EXPECT_TRUE(Lists(app.Files(), Location(p) + u"E2EApp.exe")) << "the main executable its keys name";
    EXPECT_TRUE(Lists(app.RegKeys(), p.FUninstallKey));
    EXPECT_TRUE(FastContainsText(u"uninstall.exe", app.UninstalString())) << TextToUtf8(app.UninstalString());

    for (const TStringList* list : {&app.Dirs(), &app.Files(), &app.RegKeys(), &app.RegEntries()})
      for (const Text& item : *list) {
        const bool other = FastContainsText(u"e2e app " + p.FOther, item) ||
                           FastContainsText(u"e2eapp" + p.FOther, item) ||
                           FastContainsText(u".e2e" + p.FOther, item);
        EXPECT_FALSE(other) << TextToUtf8(item) << " via " << TextToUtf8(app.GetDataSource(item));
        EXPECT_FALSE(FastSameText(item, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Sweepnova E2E Vendor\\") ||
                     FastSameText(item, u"HKEY_CURRENT_USER\\Software\\Sweepnova E2E Vendor\\"))
            << "the vendor's key holds both programs";
      }
  }
}

}  // namespace
