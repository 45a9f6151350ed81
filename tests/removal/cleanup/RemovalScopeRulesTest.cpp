// The run's scope on every road: nothing a staying program holds, around or
// inside the item, and none of a program's data the list does not show.
#include "CleanupFixture.h"
#include "removal/cleanup/WildcardRows.h"
#include "removal/deletion/RemovalScope.h"

namespace {

using platform::RegRoot;

class RemovalScopeRules : public CleanupTest {
 protected:
  void SetUp() override {
    CleanupTest::SetUp();
    host.settings[u"RestorePoint"] = 0;
    m.fs.AddFile(u"C:\\Program Files\\Fabrikam Studio\\studio.exe", "MZ");
    m.fs.AddFile(u"C:\\Program Files\\Fabrikam Studio\\lang\\de.pak", "P");
    m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Fabrikam\\Fabrikam Studio", platform::RegView::Key64);
    // The suite stays.
    studio = MakeApp(u"Fabrikam Studio");
    (*GLOB_AppList)[studio->AppID()] = studio;
    studio->AddData(u"C:\\Program Files\\Fabrikam Studio\\", TPathType::ptDir, u"test", true);
    studio->AddData(u"HKEY_CURRENT_USER\\Software\\Fabrikam\\Fabrikam Studio\\", TPathType::ptRegKey, u"test", true);
    // Its language pack, in a folder of its own below the suite's, goes.
    pack = Program(u"Fabrikam Language Pack");
    pack->AddData(u"C:\\Program Files\\Fabrikam Studio\\lang\\", TPathType::ptDir, u"test", true);
  }

  std::shared_ptr<TApp> studio, pack;
};

TEST_F(RemovalScopeRules, NoRoadTakesWhatAStayingProgramHoldsAroundOrInsideTheItem) {
  TRemovalScope scope;
  scope.AddStaying(studio);
  scope.AddRemoved(*pack);
  const TActiveRemovalScope inForce(scope);

  const Text exe = u"C:\\Program Files\\Fabrikam Studio\\studio.exe";
  const Text folder = u"C:\\Program Files\\Fabrikam Studio\\";
  // The maker's key holds the suite's.
  const Text makerKey = u"HKEY_CURRENT_USER\\Software\\Fabrikam\\";
  EXPECT_EQ(scope.HolderOf(exe), u"Fabrikam Studio");
  EXPECT_EQ(scope.HolderOf(makerKey), u"Fabrikam Studio");
  EXPECT_EQ(scope.HolderOf(u"C:\\Program Files\\Fabrikam Studio\\lang\\de.pak"), u"");

  TStringList bat, reg;
  model.Batch_Delete_File(exe, bat);
  model.Batch_Delete_Dir(folder, bat);
  model.Batch_Delete_Key(makerKey, bat, reg);
  model.Batch_Delete_Entry(u"HKEY_CURRENT_USER\\Software\\Fabrikam\\Fabrikam Studio\\", u"Language", bat, reg);
  EXPECT_FALSE(AddWildcardRow(model, folder, u"stu", bat));
  EXPECT_TRUE(bat.Empty()) << TextToUtf8(bat.GetText());
  EXPECT_TRUE(reg.Empty()) << TextToUtf8(reg.GetText());

  EXPECT_FALSE(model.DoDeleteFD(exe));
  EXPECT_FALSE(model.DoDeleteKey(makerKey));
  model.FStats_FS_Fail->Add(exe);
  Uninstall_PostProcess_DeleteAtReboot(run);
  EXPECT_TRUE(m.removal.pendingAtReboot.empty());
  EXPECT_TRUE(FileThere(exe));
  EXPECT_TRUE(KeyThere(RegRoot::CurrentUser, u"Software\\Fabrikam\\Fabrikam Studio"));

  // The pack's own folder, deeper than the suite's, is the pack's.
  model.DoDeleteFD(u"C:\\Program Files\\Fabrikam Studio\\lang\\");
  EXPECT_FALSE(FileThere(u"C:\\Program Files\\Fabrikam Studio\\lang\\de.pak"));
}

TEST_F(RemovalScopeRules, TheRunTakesOnlyWhatTheListShowsAnchorsIncluded) {
  // The pack names the suite's folder and program as its anchors; the list shows only its own folder.
  pack->SetMainAppDir(u"C:\\Program Files\\Fabrikam Studio\\", u"test", true);
  pack->SetMainExeFile(u"C:\\Program Files\\Fabrikam Studio\\studio.exe", u"test", true);
  m.fs.AddFile(u"C:\\ProgramData\\Fabrikam\\pack.log", "l");
  pack->AddData(u"C:\\ProgramData\\Fabrikam\\pack.log", TPathType::ptFile, u"test", true);
  Memo({u"Software: Fabrikam Language Pack", u"Installation directory: C:\\Program Files\\Fabrikam Studio\\",
        u"Main executable: C:\\Program Files\\Fabrikam Studio\\studio.exe", u"",
        u"C:\\Program Files\\Fabrikam Studio\\lang\\"});
  const TRunSteps real = DefaultRunSteps(model, runHost);
  run.Steps().Uninstall_PostProcess_All_MainDirs = real.Uninstall_PostProcess_All_MainDirs;
  run.Steps().Uninstall_PostProcess_All_FromMemo = real.Uninstall_PostProcess_All_FromMemo;
  // Nobody else holds the suite here: only the list decides.
  GLOB_AppList->erase(studio->AppID());
  run.btnUninstallClick();
  EXPECT_FALSE(FileThere(u"C:\\Program Files\\Fabrikam Studio\\lang\\de.pak"));
  EXPECT_TRUE(FileThere(u"C:\\Program Files\\Fabrikam Studio\\studio.exe"));
  EXPECT_TRUE(FileThere(u"C:\\ProgramData\\Fabrikam\\pack.log"));
}

}  // namespace
