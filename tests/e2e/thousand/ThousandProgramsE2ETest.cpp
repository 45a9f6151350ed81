// The fake machine's thousand programs imported into a prefix of their own: a
// whole scan through the engine lists each of them once, with the name and
// publisher its uninstall entry gives, and the version once finalised for
// showing, as the window finalises the rows it shows.
#include <gtest/gtest.h>

#include <map>

#include "PrefixImport.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "support/EngineStart.h"
#include "support/SyntheticMachine.h"

namespace {

constexpr int32_t kPrograms = 1000;

class ThousandPrograms : public testing::Test {
 protected:
  // One import and one scan for every case: each costs seconds under Wine.
  static void SetUpTestSuite() {
    platform::FakeMachine machine;
    // The programs whole, with lighter folders and settings than the benchmark's.
    testsupport::BuildSyntheticMachine(machine, {kPrograms, 1, 4});
    e2e::ImportIntoPrefix(machine);
    StartEngineAsTheProgramDoes();
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
  }
  static void TearDownTestSuite() { GLOB_AppList->clear(); }

  // The listed programs by name; a name listed twice counts twice.
  static std::multimap<Text, TApp*> ByName() {
    std::multimap<Text, TApp*> apps;
    for (auto& [id, app] : *GLOB_AppList)
      if (app) apps.emplace(app->Name(), app.get());
    return apps;
  }
};

TEST_F(ThousandPrograms, ScanListsEachOnceWithItsNameAndPublisher) {
  ASSERT_FALSE(GLOB_ScanRunning);
  const std::multimap<Text, TApp*> apps = ByName();
  for (int32_t i = 0; i < kPrograms; ++i) {
    const testsupport::SyntheticProgram p = testsupport::SyntheticProgramAt(i);
    SCOPED_TRACE(TextToUtf8(p.Name));
    ASSERT_EQ(apps.count(p.Name), 1u);
    const TApp& app = *apps.find(p.Name)->second;
    EXPECT_EQ(app.Publisher(), p.Publisher);
    EXPECT_TRUE(FastSameText(app.MainAppDir(), p.Folder)) << TextToUtf8(app.MainAppDir());
    EXPECT_TRUE(FastContainsText(p.UninstallKey, app.UninstallKey())) << TextToUtf8(app.UninstallKey());
  }
}

TEST_F(ThousandPrograms, RowsFinalisedForShowingHaveTheirVersions) {
  const std::multimap<Text, TApp*> apps = ByName();
  // A stride prime to ten meets every version of the set; finalising all
  // thousand would cost minutes under Wine, and the window finalises only
  // the rows it shows.
  for (int32_t i = 0; i < kPrograms; i += 37) {
    const testsupport::SyntheticProgram p = testsupport::SyntheticProgramAt(i);
    SCOPED_TRACE(TextToUtf8(p.Name));
    ASSERT_EQ(apps.count(p.Name), 1u);
    TApp& app = *apps.find(p.Name)->second;
    app.Finalize_PrepareForShowing();
    EXPECT_EQ(app.Version(), p.Version);
    EXPECT_EQ(app.Publisher(), p.Publisher) << "finalising keeps the entry's publisher";
  }
}

}  // namespace
