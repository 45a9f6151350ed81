// The class and MuiCache passes on what real installers and a real import put
// into the prefix: each program's file classes and cached names go to it, and
// an unowned Program Files executable in the cache becomes a program.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PassesE2EFixture.h"
#include "ProcessRunner.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/muicache/MuiCachePass.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppModel.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

using namespace platform;

namespace {

constexpr uint32_t kRegistryPassesTimeoutMs = 120'000;

TApp* AppNamed(TextView name) {
  TApp* found = nullptr;
  for (auto& [id, app] : *GLOB_AppList)
    if (app && FastSameText(app->Name(), name)) found = app.get();
  return found;
}

// Two 64-bit programs: Wine keeps a 32-bit installer's classes under the
// classes' Wow6432Node, where Windows shares them with the 64-bit view.
struct TClassOwner {
  Text FName;
  Text FInstaller;
  Text FUninstallName;
  Text FFolder;
  Text FProgId;
  Text FExtension;
  bool FOpenWith;
};

constexpr const char16_t* kClasses = u"HKEY_CLASSES_ROOT\\";

const TClassOwner kClassOwners[] = {
    {u"Sweepnova E2E App 64", u"e2e_app_64", u"SweepnovaE2EApp64", u"C:\\Program Files\\Sweepnova E2E Vendor\\E2E App 64",
     u"SweepnovaE2EApp64.Document", u".e2e64", false},
    {u"Lumenfold Studio", u"e2e_app_lumenfold", u"Lumenfold Studio",
     u"C:\\Program Files\\Brightwater Labs\\Lumenfold Studio", u"LumenfoldStudio.lumf", u".lumf", true},
};

class ClassPassesE2E : public e2e::PassesE2E {
 protected:
  void TearDown() override {
    e2e::PassesE2E::TearDown();
    for (const TClassOwner& p : kClassOwners)
      e2e::UninstallNsisProgram(p.FUninstallName, RegView::Key64, p.FFolder, kRegistryPassesTimeoutMs);
  }
};

TEST_F(ClassPassesE2E, TheNsisProgramsFileClassesGoToThem) {
  for (const TClassOwner& p : kClassOwners)
    ASSERT_EQ(e2e::RunAndWait(u"C:\\SweepnovaInstallers\\" + p.FInstaller + u".exe /S", kRegistryPassesTimeoutMs),
              std::optional<uint32_t>(0));
  FindApps_Registry_Uninstall();
  std::vector<TApp*> apps;
  for (const TClassOwner& p : kClassOwners) {
    apps.push_back(AppNamed(p.FName));
    ASSERT_NE(apps.back(), nullptr) << TextToUtf8(p.FName);
  }
  FindApps_Registry_Classes_Special();
  FindApps_Registry_Classes_CLSID();
  FindApps_Registry_Classes_Generic();
  FindApps_Registry_Classes_FullSubKeys();

  for (size_t i = 0; i < apps.size(); ++i) {
    const TClassOwner& p = kClassOwners[i];
    SCOPED_TRACE(TextToUtf8(p.FName));
    std::vector<Text> items = {kClasses + p.FProgId + u"\\", kClasses + p.FProgId + u"\\DefaultIcon\\ : @",
                               kClasses + p.FProgId + u"\\shell\\open\\command\\ : @"};
    if (p.FOpenWith) items.push_back(kClasses + p.FExtension + u"\\OpenWithProgids\\ : " + p.FProgId);
    for (const Text& item : items) {
      EXPECT_TRUE(apps[i]->HasData(item, 0)) << TextToUtf8(item) << " via " << TextToUtf8(apps[i]->GetDataSource(item));
      for (size_t j = 0; j < apps.size(); ++j) {
        if (j == i) continue;
        EXPECT_FALSE(apps[j]->HasData(item, 0)) << TextToUtf8(item) << " also " << TextToUtf8(apps[j]->Name()) << " via "
                                                << TextToUtf8(apps[j]->GetDataSource(item));
      }
    }
  }
}

constexpr const wchar_t* kMuiCacheKey = L"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";
constexpr const char16_t* kMuiCacheItem =
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache\\ : ";
constexpr const char16_t* kLumenfoldExe = u"C:\\Program Files\\Brightwater Labs\\Lumenfold Studio\\Lumenfold.exe";
constexpr const char16_t* kAudacityExe = u"C:\\Program Files\\Audacity\\audacity.exe";

class MuiCacheE2E : public e2e::PassesE2E {
 protected:
  void SetUp() override {
    e2e::PassesE2E::SetUp();
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / L"audacity.exe") << "MZ";
  }
  void TearDown() override {
    e2e::PassesE2E::TearDown();
    for (const char16_t* exe : {kLumenfoldExe, kAudacityExe})
      for (const char16_t* suffix : {u".FriendlyAppName", u".ApplicationCompany"}) {
        const Text name = Text(exe) + suffix;
        RegDeleteKeyValueW(HKEY_CLASSES_ROOT, kMuiCacheKey, reinterpret_cast<const wchar_t*>(name.c_str()));
      }
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  }
  static std::filesystem::path Folder() { return L"C:\\Program Files\\Audacity"; }
};

TEST_F(MuiCacheE2E, ImportedValuesGoToTheirProgramAndAnUnownedExecutableMakesOne) {
  ASSERT_EQ(e2e::RunAndWait(u"C:\\windows\\system32\\reg.exe import C:\\SweepnovaInstallers\\muicache.reg /reg:64",
                            kRegistryPassesTimeoutMs),
            std::optional<uint32_t>(0));
  TApp* lumenfold =
      FindApp_AddOrGetApp(u"Lumenfold Studio", u"Brightwater Labs", 1, TStringList(), u"e2e", TAppType::appNotSet);
  ASSERT_NE(lumenfold, nullptr);
  FindApps_Registry_MuiCache();

  const Text named = kMuiCacheItem + Text(kLumenfoldExe) + u".FriendlyAppName";
  EXPECT_TRUE(lumenfold->HasData(named, 0)) << TextToUtf8(named);
  TApp* audacity = AppNamed(u"audacity");
  ASSERT_NE(audacity, nullptr) << "made from its executable under Program Files";
  EXPECT_TRUE(audacity->HasData(kAudacityExe, 0));
  EXPECT_FALSE(lumenfold->HasData(kAudacityExe, 0));
}

}  // namespace
