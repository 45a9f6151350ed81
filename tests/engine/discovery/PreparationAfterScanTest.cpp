// The scan empties its memos when it ends, and programs are prepared for
// display afterwards, one at a time, deriving again what they need: what a
// program then holds must not hang on what earlier preparations left in them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/discovery/PassFixture.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "support/EngineStart.h"
#include "support/SyntheticMachine.h"

namespace {

class PreparationAfterScan : public PassTest {
 protected:
  void SetUp() override {
    StartEngineAsTheProgramDoes();
    PassTest::SetUp();
    testsupport::BuildSyntheticMachine(m, {12, 2, 6});
    // Two programs of one maker, one named as the other's prefix, with their
    // settings under the maker's key: their preparation validates items
    // across both.
    for (const auto& [name, exe] : {std::pair{u"Foomark", u"Foomark.exe"}, {u"Foomark Tools", u"FoomarkTools.exe"}}) {
      const Text folder = u"C:\\Program Files\\Foomark Labs\\" + Text(name);
      m.fs.AddFile(folder + u"\\" + exe, "MZ");
      m.fs.AddFile(folder + u"\\uninstall.exe", "MZ");
      AddEntry(name, {{u"DisplayName", name},
                      {u"Publisher", u"Foomark Labs"},
                      {u"InstallLocation", folder.c_str()},
                      {u"UninstallString", (u"\"" + folder + u"\\uninstall.exe\"").c_str()}});
      AddKey(platform::RegRoot::CurrentUser, u"Software\\Foomark Labs\\" + Text(name), {{u"Language", u"en"}});
    }
  }

  // Every program's data by its name, after each is prepared in the order of the names.
  static std::map<Text, std::vector<Text>> PreparedPrograms(bool emptyMemosBetween) {
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    std::map<Text, TApp*> byName;  // AppIDs differ from scan to scan
    for (auto& [id, app] : *GLOB_AppList) byName[app->Name()] = app.get();
    for (auto& [name, app] : byName) {
      if (emptyMemosBetween) InstalledApps_ClearAll();
      app->Finalize_PrepareForShowing();
    }
    std::map<Text, std::vector<Text>> programs;
    for (auto& [name, app] : byName) {
      std::vector<Text>& held = programs[name];
      held = {app->Publisher(), app->MainAppDir(), app->MainExeFile()};
      for (const Text& item : app->GetAllAddedData(true)) held.push_back(item);
    }
    return programs;
  }
};

TEST_F(PreparationAfterScan, ProgramsHoldTheSameDataWhetherTheScansMemosAreEmptiedBeforeEachPreparationOrNot) {
  const std::map<Text, std::vector<Text>> inOneGo = PreparedPrograms(false);
  ASSERT_GE(inOneGo.size(), 14u);
  EXPECT_EQ(PreparedPrograms(true), inOneGo);
}

}  // namespace
