// Two programs installed side by side by their real installers, found by the
// uninstall pass as the scan finds them: the expansion of each finds its
// folders, shortcuts, class key and uninstall entry, and nothing of the other
// (not even the vendor's folders and keys, which hold both).
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "ProcessRunner.h"
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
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
  // Where the installer's 32- or 64-bit registry view put its class keys.
  Text FClasses;
};

const TInstalled kPrograms[] = {
    {u"32", u"64", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp32\\",
     u"C:\\Program Files (x86)", RegView::Key32, u"HKEY_CLASSES_ROOT\\Wow6432Node\\"},
    {u"64", u"32", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SweepnovaE2EApp64\\",
     u"C:\\Program Files", RegView::Key64, u"HKEY_CLASSES_ROOT\\"},
};

Text Location(const TInstalled& p) {
  return p.FProgramFiles + u"\\Sweepnova E2E Vendor\\E2E App " + p.FBits + u"\\";
}

bool Lists(const TStringList& list, TextView item) { return list.IndexOf(FastLowerCase(item)) >= 0; }

int32_t CountEnding(const TStringList& list, TextView folderPart, TextView end) {
  int32_t n = 0;
  for (const Text& item : list)
    if (FastContainsText(folderPart, item) && FastEndsText(end, item)) ++n;
  return n;
}

// On failure: everything the program holds, with where each item came from.
void Dump(const TApp& app) {
  std::printf("[ expansion ] %s | %s | %s | main %s\n", TextToUtf8(app.Name()).c_str(), TextToUtf8(app.NameNoVersion()).c_str(),
              TextToUtf8(app.NameNoVersionEx()).c_str(), TextToUtf8(app.MainAppDir()).c_str());
  const char* labels[] = {"dir", "file", "key", "value", "potdir", "potfile", "potkey", "potvalue"};
  int32_t n = 0;
  for (const TStringList* list : {&app.Dirs(), &app.Files(), &app.RegKeys(), &app.RegEntries(), &app.PotDataDirs(),
                                  &app.PotDataFiles(), &app.PotDataKeys(), &app.PotDataEntries()}) {
    for (const Text& item : *list)
      std::printf("  %s %s  <- %s\n", labels[n], TextToUtf8(item).c_str(), TextToUtf8(app.GetDataSource(item)).c_str());
    ++n;
  }
}

// On failure: the machine-wide candidates and shortcuts the passes saw.
void DumpMachineLists() {
  for (const TStringList* list : {GLOB_AllSafePaths, GLOB_AllPotentialSoftwareFilesSafe})
    for (const Text& item : *list)
      if (FastContainsText(u"e2e", item) || FastContainsText(u"sweepnova", item))
        std::printf("[ safe ] %s\n", TextToUtf8(item).c_str());
  for (const Text& s : GLOB_AllShortcuts->GetKeys()) std::printf("[ shortcut ] %s\n", TextToUtf8(s).c_str());
}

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
  // In the scan's order: the context, the machine's candidates, the uninstall
  // pass, then the safe candidates that name the programs it found.
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllUserRootkeys();
  InstalledApps_Init_AllShortcuts();
  InstalledApps_Init_AllPotentialSoftwareDirsAll();
  InstalledApps_Init_AllPotentialSoftwareKeysAll();
  FindApps_Registry_Uninstall();
  InstalledApps_Init_AllPotentialSoftwareDirsSafe();
  InstalledApps_Init_AllPotentialSoftwareKeysSafe();
  InstalledApps_Init_AllPotentialSoftwareFilesSafe();

  std::vector<TApp*> apps;
  for (const TInstalled& p : kPrograms) {
    TApp* found = nullptr;
    for (auto& [id, app] : *GLOB_AppList)
      if (app && FastSameText(app->Name(), u"Sweepnova E2E App " + p.FBits)) found = app.get();
    ASSERT_NE(found, nullptr) << TextToUtf8(p.FBits);
    apps.push_back(found);
  }
  for (TApp* app : apps) app->ExpandData();

  for (size_t i = 0; i < apps.size(); ++i) {
    const TInstalled& p = kPrograms[i];
    const TApp& app = *apps[i];
    SCOPED_TRACE(TextToUtf8(app.Name()));
    EXPECT_TRUE(Lists(app.Dirs(), Location(p)));
    EXPECT_TRUE(Lists(app.Files(), Location(p) + u"E2EApp.exe")) << "the main executable its keys name";
    EXPECT_EQ(CountEnding(app.Files(), u"\\desktop\\", u"\\e2e app " + p.FBits + u".lnk"), 1);
    EXPECT_EQ(CountEnding(app.Files(), u"\\start menu\\programs\\e2e app " + p.FBits + u"\\",
                          u"\\e2e app " + p.FBits + u".lnk"),
              1);
    EXPECT_EQ(CountEnding(app.Dirs(), u"\\appdata\\roaming\\", u"\\sweepnova e2e vendor\\e2e app " + p.FBits + u"\\"), 1);
    EXPECT_TRUE(Lists(app.RegKeys(), p.FUninstallKey));
    // Its Software keys ("...\\Sweepnova E2E Vendor\\E2E App <bits>"), App Paths
    // key ("E2EApp<bits>.exe") and extension (".e2e<bits>") carry no name element
    // of the program, so they are no candidates; its ProgID carries "Sweepnova",
    // and Wine keeps the 32-bit one under the classes' Wow6432Node.
    if (p.FBits == u"64") {
      EXPECT_TRUE(Lists(app.RegKeys(), p.FClasses + u"SweepnovaE2EApp64.Document\\"));
    }
    EXPECT_TRUE(FastContainsText(u"uninstall.exe", app.UninstalString())) << TextToUtf8(app.UninstalString());

    for (const TStringList* list : {&app.Dirs(), &app.Files(), &app.RegKeys(), &app.RegEntries()})
      for (const Text& item : *list) {
        const bool other = FastContainsText(u"e2e app " + p.FOther, item) ||
                           FastContainsText(u"e2eapp" + p.FOther, item) ||
                           FastContainsText(u".e2e" + p.FOther, item);
        EXPECT_FALSE(other) << TextToUtf8(item) << " via " << TextToUtf8(app.GetDataSource(item));
        EXPECT_FALSE(FastEndsText(u"\\Sweepnova E2E Vendor\\", item)) << TextToUtf8(item) << ": the vendor's holds both programs";
      }
    if (HasFailure()) Dump(app);
  }
  if (HasFailure()) DumpMachineLists();
}

}  // namespace
