#pragma once
// Finder pass tests: the program's start-up done once, and every test starting
// as a normal scan's passes do, with no programs, a new data search engine and
// the platform folders of earlier tests forgotten.
#include "engine/discovery/DiscoveryFixture.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppModel.h"
#include "engine/model/record/App.h"
#include "foundation/runtime/Startup.h"
#include "foundation/search/FastStringSearchUtils.h"

class PassTest : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    InitFoundation();
    InstalledApps_Helper_Init();
    InitAppModel();
    InitBuiltinStringTrees();
    InitAntivirusAndSystemAppSearch();
    GLOB_AppList->clear();
    GLOB_AppDataSearchEngine = std::make_unique<TInstalledAppDataSearchEngine>();
    GLOB_ScanMode = TScanMode::smNormal;
    GLOB_PortableAppsPlatformDir.clear();
    GLOB_ChocolateyInstallDir.clear();
  }
  void TearDown() override {
    GLOB_AppList->clear();
    GLOB_AppDataSearchEngine.reset();
    GLOB_ScanMode = TScanMode::smNormal;
    DiscoveryTest::TearDown();
  }

  // The programs of the scan with this name (case ignored).
  static std::vector<TApp*> AppsNamed(TextView name) {
    std::vector<TApp*> apps;
    for (auto& [id, app] : *GLOB_AppList)
      if (app && FastSameText(app->Name(), name)) apps.push_back(app.get());
    return apps;
  }
  // The one program of that name; fails the test unless there is exactly one.
  static TApp* OneApp(TextView name) {
    const std::vector<TApp*> apps = AppsNamed(name);
    EXPECT_EQ(apps.size(), 1u) << TextToUtf8(name);
    return apps.size() == 1 ? apps.front() : nullptr;
  }
  // The programs that hold the item as data.
  static size_t OwnersOf(TextView item) {
    size_t owners = 0;
    for (auto& [id, app] : *GLOB_AppList)
      if (app && app->HasData(item, 0)) ++owners;
    return owners;
  }
  // An ordinary program holding its folder.
  static TApp* AddProgramWithDir(TextView name, TextView dir) {
    TApp* app = FindApp_AddOrGetApp(name, u"", 1, TStringList(), u"test", TAppType::appNotSet);
    EXPECT_NE(app, nullptr);
    if (app) {
      EXPECT_TRUE(app->AddData(dir, TPathType::ptDir, u"test", true));
    }
    return app;
  }
  using TTextValues = std::initializer_list<std::pair<const char16_t*, const char16_t*>>;
  // A key with its text values.
  void AddKey(platform::RegRoot root, TextView key, TTextValues values, platform::RegView view = platform::RegView::Key64) {
    m.reg.CreateKey(root, key, view);
    for (const auto& [name, value] : values) m.reg.SetValue(root, key, platform::RegValue::Sz(name, value), view);
  }
  // An uninstall entry with its values, in the given view of HKEY_LOCAL_MACHINE (or another root).
  void AddEntry(TextView subKey, TTextValues values, platform::RegView view = platform::RegView::Key64,
                platform::RegRoot root = platform::RegRoot::LocalMachine) {
    AddKey(root, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + Text(subKey), values, view);
  }
};
