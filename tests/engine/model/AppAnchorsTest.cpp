// The anchors of a program and their setters' checks.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/ModelDataFixture.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

class AppAnchors : public ModelDataTest {
 protected:
  static constexpr TextView kCaller = u"test";
  bool DiagnosticStartsWith(TextView message) const {
    for (const Text& line : *GLOB_DiagMessages)
      if (FastStartsText(message, line)) return true;
    return false;
  }
};

TEST_F(AppAnchors, MainFolderClimbsToTheNamedFolderAndMarksItsContainer) {
  m.fs.AddFolder(u"C:\\Program Files\\Quorvex\\Zentrivo\\bin");
  const auto app = MakeApp(u"Zentrivo");
  app->SetMainAppDir(u"c:\\program files\\quorvex\\zentrivo\\bin\\", kCaller, true);
  EXPECT_EQ(app->MainAppDir(), u"c:\\program files\\quorvex\\zentrivo\\");
  EXPECT_GE(GLOB_AllAppMainDirs->IndexOf(u"c:\\program files\\quorvex\\"), 0);
  EXPECT_TRUE(app->HasData(u"c:\\program files\\quorvex\\zentrivo\\", 0));
}

TEST_F(AppAnchors, MainFolderStaysBelowAFolderThatHoldsAnotherProgram) {
  constexpr TextView kBin = u"c:\\program files\\zentrivo\\bin\\";
  constexpr TextView kTop = u"c:\\program files\\zentrivo\\";
  struct TCase {
    const char16_t* FWhat;
    const char16_t* FListed;   // an uninstall entry's path
    const char16_t* FSibling;  // another program's main folder
    const char16_t* FOwnData;  // an item of the program itself
    TextView FMainDir;
  } const cases[] = {
      {u"alone", u"", u"", u"", kTop},
      {u"its own install folder", kBin.data(), u"", u"", kBin},
      {u"another entry's location", u"c:\\program files\\zentrivo\\studio\\", u"", u"", kBin},
      {u"another program's folder", u"", u"c:\\program files\\zentrivo\\studio\\", u"", kBin},
      {u"its own uninstaller", u"c:\\program files\\zentrivo\\uninst.exe", u"", u"c:\\program files\\zentrivo\\uninst.exe", kTop},
  };
  m.fs.AddFile(u"C:\\Program Files\\Zentrivo\\uninst.exe", "MZ");
  m.fs.AddFolder(u"C:\\Program Files\\Zentrivo\\Bin");
  m.fs.AddFolder(u"C:\\Program Files\\Zentrivo\\Studio");
  for (const TCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FWhat));
    engine::EmptyForScanStart();
    GLOB_AppList->clear();
    if (*c.FListed) GLOB_UninstallKeyPaths->Add(c.FListed);
    if (*c.FSibling) {
      const auto sibling = MakeApp(u"Quorvex Studio");
      sibling->SetMainAppDir(c.FSibling, kCaller, true);
      (*GLOB_AppList)[sibling->AppID()] = sibling;
    }
    const auto app = MakeApp(u"Zentrivo");
    if (*c.FOwnData) app->AddData(c.FOwnData, TPathType::ptFile, kCaller, true);
    app->SetMainAppDir(kBin, kCaller, true);
    EXPECT_EQ(app->MainAppDir(), c.FMainDir);
  }
}

TEST_F(AppAnchors, MainFolderRefusals) {
  m.fs.AddFile(u"C:\\Tools\\Zentrivo.exe", "MZ");
  const auto app = MakeApp(u"Zentrivo");
  app->SetMainAppDir(u"c:\\tools\\zentrivo.exe\\", kCaller, true);
  EXPECT_EQ(app->MainAppDir(), u"") << "a file is no folder";
  app->SetMainAppDir(u"c:\\tools\\zentrivo.dll", kCaller, true);
  EXPECT_TRUE(DiagnosticStartsWith(u"TApp.SetMainAppDir Invalid SetMainAppDir x3: c:\\tools\\zentrivo.dll\r\nCallerID: test"));
  app->SetMainAppDir(u"%ProgramFiles%\\Zentrivo\\", kCaller, true);
  app->SetMainAppDir(u"c:\\z\\", kCaller, true);
  EXPECT_EQ(app->MainAppDir(), u"");
}

TEST_F(AppAnchors, MainFolderAndExecutableProposeEachOther) {
  m.fs.AddFile(u"C:\\Program Files (x86)\\Zentrivo\\Zentrivo.exe", "MZ");
  const auto byFolder = MakeApp(u"Zentrivo");
  byFolder->SetMainAppDir(u"C:\\Program Files\\Zentrivo\\", kCaller, true);
  EXPECT_EQ(byFolder->MainAppDir(), u"C:\\Program Files (x86)\\Zentrivo\\") << "the twin that exists";
  EXPECT_EQ(byFolder->MainExeFile(), u"C:\\Program Files (x86)\\Zentrivo\\Zentrivo.exe");

  InstalledApps_ClearAll();
  const auto byExe = MakeApp(u"Zentrivo");
  byExe->SetMainExeFile(u"C:\\Program Files (x86)\\Zentrivo\\Zentrivo.exe", kCaller, false);
  EXPECT_EQ(byExe->MainExeFile(), u"C:\\Program Files (x86)\\Zentrivo\\Zentrivo.exe");
  EXPECT_TRUE(FastSameText(byExe->MainAppDir(), u"C:\\Program Files (x86)\\Zentrivo\\")) << TextToUtf8(byExe->MainAppDir());
}

TEST_F(AppAnchors, MainExecutableMustBeAnExe) {
  m.fs.AddFile(u"C:\\Tools\\Zentrivo.EXE", "MZ");
  const auto app = MakeApp(u"Zentrivo");
  app->SetMainExeFile(u"C:\\Tools\\Zentrivo.bat", kCaller, true);
  EXPECT_TRUE(DiagnosticStartsWith(u"TApp.SetMainExeFile Invalid SetMainExeFile: C:\\Tools\\Zentrivo.bat"));
  EXPECT_EQ(app->MainExeFile(), u"");
  app->SetMainExeFile(u"C:\\Tools\\Zentrivo.EXE", kCaller, true);
  EXPECT_EQ(app->MainExeFile(), u"C:\\Tools\\Zentrivo.EXE");
  EXPECT_GE(GLOB_DiagAppIDs->IndexOf(app->AppID()), 0);
}

TEST_F(AppAnchors, MainShortcutAndItsTarget) {
  m.fs.AddFile(u"C:\\Tools\\Zentrivo\\Zentrivo.exe", "MZ");
  const Text menu = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Zentrivo\\";
  m.fs.AddFolder(menu);
  platform::ShellLinkInfo link;
  link.target = u"C:\\Tools\\Zentrivo\\Zentrivo.exe";
  ASSERT_EQ(m.links.Write(menu + u"Zentrivo.lnk", link), platform::Status::Ok);
  const auto app = MakeApp(u"Zentrivo");
  app->SetMainShortcut(menu + u"Zentrivo.txt", kCaller);
  EXPECT_TRUE(DiagnosticStartsWith(u"TApp.SetMainShortcut Invalid SetMainShortcut x3: "));
  app->SetMainShortcut(u"C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Recent\\Zentrivo.lnk", kCaller);
  EXPECT_EQ(app->MainShortcut(), u"");
  app->SetMainShortcut(menu + u"Zentrivo.lnk", kCaller);
  EXPECT_EQ(app->MainShortcut(), menu + u"Zentrivo.lnk");
  EXPECT_EQ(app->MainShortcutTarget(), u"c:\\tools\\zentrivo\\zentrivo.exe");
  EXPECT_EQ(app->GetDataSource(menu + u"Zentrivo.lnk"), u"TApp.SetMainShortcut-1");
  EXPECT_EQ(app->GetDataSource(u"c:\\tools\\zentrivo\\zentrivo.exe"), u"TApp.SetMainShortcut-2");
}

TEST_F(AppAnchors, UninstallCommands) {
  struct Case {
    const char16_t* command;
    const char16_t* stored;
    const char16_t* exe;
  } cases[] = {
      {u"MsiExec /X{5A9B2C3D-1E2F-4A5B-8C9D-0E1F2A3B4C5D}", u"MsiExec.exe /X{5A9B2C3D-1E2F-4A5B-8C9D-0E1F2A3B4C5D}", u""},
      {u"\"rundll32 shell32.dll,Control_RunDLL\"", u"\"rundll32.exe shell32.dll,Control_RunDLL\"", u""},
      {u"C:\\Zentrivo\\unins000.exe\" /SILENT", u"\"C:\\Zentrivo\\unins000.exe\" /SILENT", u"C:\\Zentrivo\\unins000.exe"},
      {u"\"C:\\Zentrivo\\\\uninst.exe\"", u"\"C:\\Zentrivo\\\\uninst.exe\"", u"C:\\Zentrivo\\uninst.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.command));
    const auto app = MakeApp(u"Zentrivo");
    app->SetUninstallString(c.command, kCaller);
    EXPECT_EQ(app->UninstalString(), c.stored);
    EXPECT_TRUE(FastSameText(app->UninstalExe(), c.exe)) << TextToUtf8(app->UninstalExe());
  }
  const auto app = MakeApp(u"Zentrivo");
  app->SetUninstallString(u"\"C:\\Program Files (x86)\\Steam\\steam.exe\" steam://uninstall/440", kCaller);
  EXPECT_EQ(app->UninstalString(), u"") << "a platform client's command belongs to the platform";
  app->SetAppType(TAppType::appSteamGame, kCaller);
  app->SetUninstallString(u"\"C:\\Program Files (x86)\\Steam\\steam.exe\" steam://uninstall/440", kCaller);
  EXPECT_NE(app->UninstalString(), u"");
}

TEST_F(AppAnchors, VersionAndInstallDate) {
  const auto app = MakeApp(u"Zentrivo");
  app->SetVersion(u"Preview", kCaller);
  EXPECT_EQ(app->Version(), u"");
  app->SetVersion(u"2.1 rev 1234", kCaller);
  EXPECT_EQ(app->Version(), u"2.1");

  m.time.SetLocalNow(static_cast<double>(platform::DayNumberOfDate(2024, 6, 15)) + 0.5);
  const TDateTime jan15 = static_cast<double>(platform::DayNumberOfDate(2023, 1, 15));
  struct Case {
    const char16_t* text;
    TDateTime expected;
  } cases[] = {
      {u"20230115", jan15}, {u"2023-01-15", jan15}, {u"2023/01/15 10:00", jan15}, {u"2023-13-45", 0},
      {u"15.01.2023", 0},   {u"2023011", 0},        {u"20240617", 0},             {u"19990101", 0},
  };
  for (const Case& c : cases) {
    const auto dated = MakeApp(u"Zentrivo");
    dated->SetInstallDate(c.text, kCaller);
    EXPECT_EQ(dated->GetInstallDate(), c.expected) << TextToUtf8(c.text);
  }
  const auto once = MakeApp(u"Zentrivo");
  once->SetInstallDate(u"20230115", kCaller);
  once->SetInstallDate(u"20230301", kCaller);
  EXPECT_EQ(once->GetInstallDate(), jan15) << "the text form fills an empty date only";
  once->SetInstallDate(jan15 + 30, kCaller);
  EXPECT_EQ(once->GetInstallDate(), jan15 + 30) << "the date form overwrites";
}

}  // namespace
