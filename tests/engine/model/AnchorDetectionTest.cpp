// The main folder, executable and shortcut that the scan-time finalisation
// finds for a program from its items and the machine.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/ModelDataFixture.h"
#include "engine/model/finalisation/FinishDetectors.h"
#include "engine/model/finalisation/InstallerFileName.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

class AnchorDetection : public ModelDataTest {
 protected:
  void Link(TextView path, TextView target) {
    m.fs.AddFolder(Text(path.substr(0, path.rfind(u'\\'))));
    ASSERT_EQ(m.links.Write(path, platform::ShellLinkInfo{Text(target), u"", u""}), platform::Status::Ok);
  }
  static void Detect(TApp& app) { FinishStep_DetectAnchors(app); }
  static void ExpectSame(TextView actual, TextView expected) {
    EXPECT_TRUE(FastSameText(actual, expected)) << TextToUtf8(actual) << " != " << TextToUtf8(expected);
  }
};

TEST(InstallerOrHelperFileName, OnlyTheFileNameCounts) {
  EXPECT_TRUE(IsInstallerOrHelperFileName(u"c:\\program files\\foo\\unins000.exe"));
  EXPECT_TRUE(IsInstallerOrHelperFileName(u"c:\\program files\\foo\\FooUpdate.exe"));
  EXPECT_FALSE(IsInstallerOrHelperFileName(u"c:\\program files\\setup tools\\foo.exe")) << "the folder is not looked at";
}

TEST_F(AnchorDetection, ASteamGameTakesTheFolderOfItsExecutable) {
  m.fs.AddFile(u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Game\\game.exe", "MZ");
  m.fs.AddFile(u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\loose.exe", "MZ");
  const auto game = MakeApp(u"Space Game");
  game->SetAppType(TAppType::appSteamGame, u"test");
  game->SetMainExeFile(u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Game\\game.exe", u"test", true);
  game->FinalizeData_DetectMainDir();
  ExpectSame(game->MainAppDir(), u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Game\\");

  const auto loose = MakeApp(u"Loose Game");
  loose->SetAppType(TAppType::appSteamGame, u"test");
  loose->SetMainExeFile(u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\loose.exe", u"test", true);
  loose->FinalizeData_DetectMainDir();
  EXPECT_TRUE(loose->MainAppDir().empty());
}

TEST_F(AnchorDetection, ASharedMainFolderGivesWayToTheProgramsOwn) {
  m.fs.AddFolder(u"C:\\Program Files\\Common Files\\Vendorix");
  m.fs.AddFile(u"C:\\Program Files\\Vendorix\\Tool\\tool.dat", "x");
  const auto app = MakeApp(u"Vendorix Tool");
  app->AddData(u"C:\\Program Files\\Vendorix\\Tool\\", TPathType::ptDir, u"test", true);
  app->SetMainAppDir(u"C:\\Program Files\\Common Files\\Vendorix\\", u"test", true);
  app->FinalizeData_DetectMainDir();
  ExpectSame(app->MainAppDir(), u"c:\\program files\\vendorix\\tool\\");
}

TEST_F(AnchorDetection, AMissingStoreFolderIsFoundUnderWindowsApps) {
  const Text id = u"Fooware.Barapp_1.0.0.0_x64__abcdefghijk";
  m.fs.AddFolder(u"C:\\Program Files\\WindowsApps\\" + id);
  const auto app = MakeApp(u"Fooware Barapp");
  app->SetAppxPackageName1(id);
  app->SetMainAppDir(u"C:\\Program Files\\Fooware Gone\\", u"test", true);
  app->FinalizeData_DetectMainDir();
  if (app->GetAllAppxIds().Empty()) GTEST_SKIP() << "the Store identity keeps no id for this package name";
  EXPECT_TRUE(FastStartsText(u"C:\\program files\\windowsapps\\", app->MainAppDir())) << TextToUtf8(app->MainAppDir());
}

TEST_F(AnchorDetection, AFolderBelowTheExecutableMovesUp) {
  m.fs.AddFile(u"C:\\Program Files\\Zorblax\\bin\\Zorblax.exe", "MZ");
  const auto app = MakeApp(u"Zorblax");
  app->SetMainExeFile(u"C:\\Program Files\\Zorblax\\bin\\Zorblax.exe", u"test", true);
  app->SetMainAppDir(u"C:\\Program Files\\Zorblax\\bin\\", u"test", true);
  app->FinalizeData_DetectMainDir_AutoFix();
  ExpectSame(app->MainAppDir(), u"C:\\Program Files\\Zorblax\\");
}

TEST_F(AnchorDetection, SharedDataNeverBecomesTheMainFolder) {
  m.fs.AddFile(u"C:\\Program Files\\Common Files\\Microsoft Shared\\Zorblax\\z.dat", "x");
  m.fs.AddFile(u"C:\\Program Files\\Zorblax\\z.dat", "x");
  const auto app = MakeApp(u"Zorblax");
  app->AddData(u"C:\\Program Files\\Common Files\\Microsoft Shared\\Zorblax\\z.dat", TPathType::ptFile, u"test", true);
  app->AddData(u"C:\\Program Files\\Zorblax\\z.dat", TPathType::ptFile, u"test", true);
  app->FinalizeData_DetectMainDir();
  ExpectSame(app->MainAppDir(), u"c:\\program files\\zorblax\\");
}

TEST_F(AnchorDetection, NamedFoldersNeedFiveCharacters) {
  m.fs.AddFolder(u"C:\\Program Files\\Zip");
  m.fs.AddFolder(u"C:\\Program Files (x86)\\Quuxpad");
  const auto zip = MakeApp(u"Zip");
  zip->FinalizeData_DetectMainDir();
  EXPECT_TRUE(zip->MainAppDir().empty());
  const auto quux = MakeApp(u"Quuxpad");
  quux->FinalizeData_DetectMainDir();
  ExpectSame(quux->MainAppDir(), u"c:\\program files (x86)\\Quuxpad\\");
}

TEST_F(AnchorDetection, ShortcutCandidates) {
  m.fs.AddFile(u"C:\\Program Files\\Zorblax\\Zorblax.exe", "MZ");
  Link(u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Anything.lnk",
       u"C:\\Program Files\\Zorblax\\Zorblax.exe");
  const auto single = MakeApp(u"Zorblax");
  single->AddData(u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Anything.lnk", TPathType::ptFile, u"t",
                  true);
  single->FinalizeData_DetectMainShortcut();
  EXPECT_TRUE(FastEndsText(u"anything.lnk", single->MainShortcut())) << "one shortcut is taken whatever its name";

  Link(u"C:\\Users\\x\\Desktop\\http zorblax.lnk", u"C:\\Program Files\\Quux\\q.exe");
  for (TextView name : {u"Zorblax http Portal", u"Zorblax Portal"}) {
    const auto app = MakeApp(name);
    app->AddData(u"C:\\Users\\x\\Desktop\\http zorblax.lnk", TPathType::ptFile, u"t", true);
    ASSERT_EQ(app->Files().Count(), 1) << TextToUtf8(name);
    app->FinalizeData_DetectMainShortcut();
    // Only a name with "http" in it keeps such shortcuts among its candidates.
    EXPECT_EQ(app->MainShortcut().empty(), name == u"Zorblax Portal") << TextToUtf8(name);
  }
}

TEST_F(AnchorDetection, ExecutablesNamedAfterTheProgram) {
  m.fs.AddFile(u"C:\\Program Files\\Foo\\FooBar.exe", "MZ");
  const auto app = MakeApp(u"Foo Bar");
  app->SetMainAppDir(u"C:\\Program Files\\Foo\\", u"test", true);
  app->FinalizeData_DetectMainExe();
  EXPECT_TRUE(FastEndsText(u"\\FooBar.exe", app->MainExeFile())) << TextToUtf8(app->MainExeFile());

  m.fs.AddFile(u"C:\\Program Files\\Quuxo\\Quuxo.exe", "MZ");
  m.fs.AddFile(u"C:\\Users\\x\\AppData\\Local\\Microsoft\\Windows\\Explorer\\Appiconcache\\{1AC14E77}_Quuxo_exe", "x");
  const auto icon = MakeApp(u"Quuxo Studio Deluxe");
  icon->SetMainAppDir(u"C:\\Program Files\\Quuxo\\", u"test", true);
  icon->AddData(u"C:\\Users\\x\\AppData\\Local\\Microsoft\\Windows\\Explorer\\Appiconcache\\{1AC14E77}_Quuxo_exe",
                TPathType::ptFile, u"test", true);
  icon->FinalizeData_DetectMainExe();
  EXPECT_TRUE(FastEndsText(u"\\Quuxo.exe", icon->MainExeFile())) << TextToUtf8(icon->MainExeFile());
}

TEST_F(AnchorDetection, LauncherNamesLeadToTheExecutable) {
  m.fs.AddFile(u"C:\\Program Files\\Zorblax Suite\\bin\\ZorblaxLauncher.exe", "MZ");
  m.fs.AddFile(u"C:\\Program Files\\Zorblax Suite\\bin\\crashpad.exe", "MZ");
  const auto app = MakeApp(u"Zorblax");
  app->SetMainAppDir(u"C:\\Program Files\\Zorblax Suite\\", u"test", true);
  Detect(*app);
  EXPECT_TRUE(FastEndsText(u"\\ZorblaxLauncher.exe", app->MainExeFile())) << TextToUtf8(app->MainExeFile());
}

}  // namespace
