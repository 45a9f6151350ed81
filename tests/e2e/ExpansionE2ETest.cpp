// Three programs installed side by side by their real installers, found by the
// uninstall pass as the scan finds them: the expansion of each finds its
// folders, shortcuts, keys and uninstall entry, and nothing of the others (not
// even the vendor's folders and keys that hold two of them). Two carry only
// generic words in their keys; the third its own distinctive name, as real
// software does, so its Software and App Paths keys and file types are found
// too.
#include <gtest/gtest.h>

#include <cstdio>

#include "PassesE2EFixture.h"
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
#include "support/AppModelStart.h"

using namespace platform;

namespace {

constexpr uint32_t kExpansionTimeoutMs = 120'000;

struct TInstalled {
  Text FName;
  Text FInstaller;
  Text FUninstallName;
  Text FProgramFiles;
  RegView FView;
  // Where the installer's 32- or 64-bit registry view put its machine keys and
  // class keys.
  Text FSoftware;
  Text FClasses;
  Text FVendor;
  Text FProduct;
  Text FExe;
  Text FAppPathsExe;
  Text FProgId;
  Text FExtension;
  // Whether its Software and App Paths keys carry a name element of it.
  bool FDistinctive;
  // Parts of names only its own items hold.
  std::vector<Text> FMarks;
};

const TInstalled kPrograms[] = {
    {u"Sweepnova E2E App 32", u"e2e_app_32", u"SweepnovaE2EApp32", u"C:\\Program Files (x86)", RegView::Key32,
     u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\", u"HKEY_CLASSES_ROOT\\Wow6432Node\\", u"Sweepnova E2E Vendor",
     u"E2E App 32", u"E2EApp.exe", u"E2EApp32.exe", u"SweepnovaE2EApp32.Document", u".e2e32", false,
     {u"e2e app 32", u"e2eapp32", u".e2e32"}},
    {u"Sweepnova E2E App 64", u"e2e_app_64", u"SweepnovaE2EApp64", u"C:\\Program Files", RegView::Key64,
     u"HKEY_LOCAL_MACHINE\\SOFTWARE\\", u"HKEY_CLASSES_ROOT\\", u"Sweepnova E2E Vendor", u"E2E App 64", u"E2EApp.exe",
     u"E2EApp64.exe", u"SweepnovaE2EApp64.Document", u".e2e64", false, {u"e2e app 64", u"e2eapp64", u".e2e64"}},
    {u"Lumenfold Studio", u"e2e_app_lumenfold", u"Lumenfold Studio", u"C:\\Program Files", RegView::Key64,
     u"HKEY_LOCAL_MACHINE\\SOFTWARE\\", u"HKEY_CLASSES_ROOT\\", u"Brightwater Labs", u"Lumenfold Studio",
     u"Lumenfold.exe", u"Lumenfold.exe", u"LumenfoldStudio.lumf", u".lumf", true,
     {u"lumenfold", u"brightwater", u".lumf"}},
};

Text Location(const TInstalled& p) { return p.FProgramFiles + u"\\" + p.FVendor + u"\\" + p.FProduct + u"\\"; }

Text LowerPath(const TInstalled& p) { return FastLowerCase(p.FVendor + u"\\" + p.FProduct); }

bool Lists(const TItemList& list, TextView item) { return list.IndexOf(FastLowerCase(item)) >= 0; }

int32_t CountEnding(const TItemList& list, TextView folderPart, TextView end) {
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
  for (const TItemList* list : {&app.Dirs(), &app.Files(), &app.RegKeys(), &app.RegEntries(), &app.PotDataDirs(),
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
      if (FastContainsText(u"e2e", item) || FastContainsText(u"sweepnova", item) || FastContainsText(u"lumenfold", item) ||
          FastContainsText(u"brightwater", item))
        std::printf("[ safe ] %s\n", TextToUtf8(item).c_str());
  for (const Text& s : GLOB_AllShortcuts->GetKeys()) std::printf("[ shortcut ] %s\n", TextToUtf8(s).c_str());
}

class InstalledProgramsExpansion : public e2e::PassesE2E {
 protected:
  void TearDown() override {
    e2e::PassesE2E::TearDown();
    for (const TInstalled& p : kPrograms) e2e::UninstallNsisProgram(p.FUninstallName, p.FView, Location(p), kExpansionTimeoutMs);
  }
};

TEST_F(InstalledProgramsExpansion, EachFindsItsOwnAndNothingOfTheOthers) {
  for (const TInstalled& p : kPrograms)
    ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\" + p.FInstaller + u".exe /S", kExpansionTimeoutMs),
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
      if (app && FastSameText(app->Name(), p.FName)) found = app.get();
    ASSERT_NE(found, nullptr) << TextToUtf8(p.FName);
    apps.push_back(found);
  }
  for (TApp* app : apps) app->ExpandData();

  for (size_t i = 0; i < apps.size(); ++i) {
    const TInstalled& p = kPrograms[i];
    const TApp& app = *apps[i];
    SCOPED_TRACE(TextToUtf8(app.Name()));
    EXPECT_TRUE(Lists(app.Dirs(), Location(p)));
    EXPECT_TRUE(Lists(app.Files(), Location(p) + p.FExe)) << "the main executable its keys name";
    const Text link = u"\\" + FastLowerCase(p.FProduct) + u".lnk";
    EXPECT_EQ(CountEnding(app.Files(), u"\\desktop\\", link), 1);
    EXPECT_EQ(CountEnding(app.Files(), u"\\start menu\\programs\\" + FastLowerCase(p.FProduct) + u"\\", link), 1);
    EXPECT_EQ(CountEnding(app.Dirs(), u"\\appdata\\roaming\\", u"\\" + LowerPath(p) + u"\\"), 1);
    EXPECT_TRUE(Lists(app.RegKeys(),
                      p.FSoftware + u"Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + p.FUninstallName + u"\\"));
    if (p.FDistinctive) {
      EXPECT_TRUE(Lists(app.RegKeys(), p.FSoftware + p.FVendor + u"\\" + p.FProduct + u"\\"));
      EXPECT_TRUE(Lists(app.RegKeys(), u"HKEY_CURRENT_USER\\Software\\" + p.FVendor + u"\\" + p.FProduct + u"\\"));
      EXPECT_TRUE(Lists(app.RegKeys(),
                        p.FSoftware + u"Microsoft\\Windows\\CurrentVersion\\App Paths\\" + p.FAppPathsExe + u"\\"));
      // Its ProgID ("LumenfoldStudio.lumf": its name without version and the
      // extension) and the ProgID's "New" key below the extension are class
      // keys named after it; the extension's key mentions nothing else.
      EXPECT_TRUE(Lists(app.RegKeys(), p.FClasses + p.FExtension + u"\\"));
      EXPECT_TRUE(Lists(app.RegKeys(), p.FClasses + p.FExtension + u"\\" + p.FProgId + u"\\"));
      EXPECT_TRUE(Lists(app.RegKeys(), p.FClasses + p.FProgId + u"\\"));
    } else if (p.FView == RegView::Key64) {
      // The numbered programs' Software keys ("...\\Sweepnova E2E Vendor\\E2E App
      // <bits>"), App Paths keys ("E2EApp<bits>.exe") and extensions
      // (".e2e<bits>") carry no name element of them, so they are no
      // candidates; the ProgID carries "Sweepnova", and Wine keeps the 32-bit
      // one under the classes' Wow6432Node.
      EXPECT_TRUE(Lists(app.RegKeys(), p.FClasses + p.FProgId + u"\\"));
    }
    EXPECT_TRUE(FastContainsText(u"uninstall.exe", app.UninstalString())) << TextToUtf8(app.UninstalString());

    for (const TItemList* list : {&app.Dirs(), &app.Files(), &app.RegKeys(), &app.RegEntries()})
      for (const Text& item : *list) {
        for (const TInstalled& other : kPrograms) {
          if (&other == &p) continue;
          for (const Text& mark : other.FMarks)
            EXPECT_FALSE(FastContainsText(mark, item)) << TextToUtf8(item) << " via " << TextToUtf8(app.GetDataSource(item))
                                                       << " is " << TextToUtf8(other.FName) << "'s";
        }
        EXPECT_FALSE(FastEndsText(u"\\Sweepnova E2E Vendor\\", item)) << TextToUtf8(item) << ": the vendor's holds two programs";
      }
    if (HasFailure()) Dump(app);
  }
  if (HasFailure()) DumpMachineLists();
}

}  // namespace
