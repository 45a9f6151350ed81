// The shortcut and program-folder passes on a machine with installed
// programs, their Start-menu and desktop shortcuts, and folders two levels
// deep under the program roots.
#include "engine/discovery/InstalledProgramsFixture.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/passes/shortcuts/ShortcutNames.h"
#include "engine/discovery/passes/shortcuts/ShortcutPasses.h"

namespace {

using platform::ShellLinkInfo;

// Checks how shortcuts and folders under the program roots find their programs. The first test
// calls the name helpers directly; the others run passes on a fake machine where the fixture has
// installed Acme Writer and Zorblax Studio. Unless a test installs more, a program list of 2
// therefore means that nothing was created, and 3 means one new program. Links, files and folders
// must exist before the passes run, because the shortcut table is built from them at the start of
// RunShortcutPasses. The folder tests reuse the same setup but call the program-folder pass
// instead.
TEST(ShortcutNames, NamesTargetsAndProgramFolders) {
  struct TName {
    const char16_t* FName;
    const char16_t* FClean;
  } names[] = {
      {u"Start Acme Writer Shortcut (2)", u"Acme Writer"},
      {u"Acme Writer - Shortcut", u"Acme Writer"},
      {u"1. Notepad++", u"Notepad++"},
      {u"Starter", u"Starter"},
  };
  // The first name loses the leading "Start", the trailing "Shortcut" and the copy number "(2)".
  // "Starter" stays whole, so the leading word is removed as a word and not as a run of letters.
  for (const TName& n : names) EXPECT_EQ(CleanShortcutName(n.FName), n.FClean) << TextToUtf8(n.FName);
  // With an id in braces the name is what follows the closing brace; without one, as in the next
  // check, it is the last part of the path. A text outside such a folder gives nothing, even with
  // a brace in it.
  EXPECT_EQ(IconCacheTargetName(u"c:\\users\\u\\appdata\\local\\appiconcache\\{6d809377}acme writer"), u"acme writer");
  EXPECT_EQ(IconCacheTargetName(u"c:\\appiconcache\\acme"), u"acme");
  EXPECT_EQ(IconCacheTargetName(u"}acme"), u"");

  struct TFolder {
    const char16_t* FFolder;
    const char16_t* FFirst;
    const char16_t* FSecond;
  } folders[] = {
      {u"c:\\program files\\acme\\writer\\bin\\", u"acme", u"writer"},
      {u"c:\\program files\\audacity\\", u"audacity", u""},
      {u"c:\\program files\\", u"", u""},  // an executable directly in the root
      {u"d:\\apps\\acme\\", u"", u""},     // not below the root
  };
  for (const TFolder& f : folders) {
    // For the first folder the root is taken off, leaving "acme\writer\bin\": the first two parts
    // are returned and "bin" is ignored. With fewer parts the rest stays empty, and so do both
    // outside the root.
    const TProgramFolderNames parts = ProgramFolderNames(f.FFolder, u"c:\\program files\\");
    EXPECT_EQ(parts.FFirst, f.FFirst) << TextToUtf8(f.FFolder);
    EXPECT_EQ(parts.FSecond, f.FSecond) << TextToUtf8(f.FFolder);
  }
}

constexpr const char16_t* kMenu = u"C:\\Users\\User\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\";
constexpr const char16_t* kDesktop = u"C:\\Users\\User\\Desktop\\";

// Adds two installed programs, one under each program root, so ownership can be tested in the
// 64-bit and the 32-bit folder.
class ShortcutPasses : public InstalledProgramsTest {
 protected:
  void SetUp() override {
    InstalledProgramsTest::SetUp();
    m.env.Set(u"ProgramFiles(x86)", u"C:\\Program Files (x86)");
    // The user folders are entered by hand, lower-cased and with a closing backslash, because
    // RunShortcutPasses builds the shortcut table but not these two.
    GLOB_AllUserDirs->Add(u"c:\\users\\user\\");
    GLOB_AllUserAppDataDirs->Add(u"c:\\users\\user\\appdata\\roaming\\");
    m.fs.AddFolder(kDesktop);
    Install(u"AcmeWriter", u"Acme Writer", u"Acme Software", u"C:\\Program Files\\Acme Writer", u"acmewriter.exe");
    Install(u"Zorblax Studio_is1", u"Zorblax Studio", u"Zorblax Labs", u"C:\\Program Files (x86)\\Zorblax Studio",
            u"zorblax.exe");
    // Turns the installed entries into programs, so it has to follow the Install calls. A test
    // that installs more must call it again.
    FindInstalledPrograms();
  }
  // Makes the link's folder before writing it. The ASSERT leaves just this helper when it fails:
  // the failure is recorded, but the calling test goes on.
  void Link(TextView path, TextView target, TextView workDir = u"") {
    m.fs.AddFolder(Text(path.substr(0, path.rfind(u'\\'))));
    ASSERT_EQ(m.links.Write(path, ShellLinkInfo{Text(target), u"", Text(workDir)}), platform::Status::Ok);
  }
  // The shortcut table has to be filled before the four passes, which then run in their numbered
  // order.
  static void RunShortcutPasses() {
    InstalledApps_Init_AllShortcuts();
    FindApps_Files_From_Shortcuts_m1();
    FindApps_Files_From_Shortcuts_m2();
    FindApps_Files_From_Shortcuts_m3();
    FindApps_Files_From_Shortcuts_m4();
  }
};

TEST_F(ShortcutPasses, ShortcutsGoToTheProgramsOfTheirTargetsFoldersAndNames) {
  m.fs.AddFile(u"C:\\Program Files\\Acme Writer\\tools\\convert.exe", "MZ");
  m.fs.AddFile(u"E:\\Scripts\\launch.cmd", "@echo");
  const Text byTarget = Text(kMenu) + u"Acme Writer\\Acme Writer.lnk";
  const Text byTargetFolder = Text(kMenu) + u"Acme Writer\\Convert Documents.lnk";
  const Text byWorkDir = Text(kDesktop) + u"Examples.lnk";
  const Text byName = Text(kDesktop) + u"Start Zorblax Studio.lnk";
  const Text nobodys = Text(kDesktop) + u"Launch.lnk";
  Link(byTarget, u"C:\\Program Files\\Acme Writer\\acmewriter.exe");
  Link(byTargetFolder, u"C:\\Program Files\\Acme Writer\\tools\\convert.exe");
  // The target is a Windows program that says nothing about the owner, which leaves the working
  // directory below Zorblax Studio as the clue.
  Link(byWorkDir, u"C:\\Windows\\explorer.exe", u"C:\\Program Files (x86)\\Zorblax Studio\\Examples");
  // This link and the next share a target outside the programs' folders, so their different
  // results come from their names alone.
  Link(byName, u"E:\\Scripts\\launch.cmd");
  Link(nobodys, u"E:\\Scripts\\launch.cmd");
  m.fs.AddFolder(u"C:\\Program Files (x86)\\Zorblax Studio\\Examples");
  RunShortcutPasses();
  ExpectOwner(byTarget, u"Acme Writer");
  ExpectOwner(byTargetFolder, u"Acme Writer");
  ExpectOwner(byWorkDir, u"Zorblax Studio");
  ExpectOwner(byName, u"Zorblax Studio");
  ExpectOwner(nobodys, u"");
  EXPECT_EQ(GLOB_AppList->size(), 2u);
}

TEST_F(ShortcutPasses, ShortcutsIntoProgramFilesMakeProgramsOfCommonNames) {
  // Just one target may create a program: GIMP has a folder with a common name. "tool.exe" lies
  // directly in the root and so has no folder name, "Zorbtool" isn't a common name, and the Office
  // program mustn't create one either.
  for (const char16_t* exe : {u"C:\\Program Files\\GIMP\\bin\\gimp.exe", u"C:\\Program Files\\tool.exe",
                              u"C:\\Program Files\\Zorbtool\\zorbtool.exe",
                              u"C:\\Program Files\\Microsoft Office\\root\\Office16\\WINWORD.EXE"})
    m.fs.AddFile(exe, "MZ");
  Link(Text(kMenu) + u"GIMP.lnk", u"C:\\Program Files\\GIMP\\bin\\gimp.exe");
  Link(Text(kMenu) + u"Tool.lnk", u"C:\\Program Files\\tool.exe");
  Link(Text(kMenu) + u"Zorbtool.lnk", u"C:\\Program Files\\Zorbtool\\zorbtool.exe");
  Link(Text(kMenu) + u"Word.lnk", u"C:\\Program Files\\Microsoft Office\\root\\Office16\\WINWORD.EXE");
  RunShortcutPasses();
  TApp* gimp = OneApp(u"GIMP");
  ASSERT_NE(gimp, nullptr);
  EXPECT_TRUE(gimp->HasData(Text(kMenu) + u"GIMP.lnk", 0));
  // The new program also receives the folder of the shortcut's target, not just the shortcut.
  EXPECT_TRUE(gimp->HasData(u"c:\\program files\\gimp\\bin\\", 0));
  EXPECT_EQ(GLOB_AppList->size(), 3u);
}

TEST_F(ShortcutPasses, ShortcutPassesWaitForANormalScan) {
  Link(Text(kMenu) + u"Acme Writer.lnk", u"C:\\Program Files\\Acme Writer\\acmewriter.exe");
  // Set after the fixture's setup, so the installed programs are already found and the mode
  // affects the shortcut passes alone. The link's target is one that gives Acme Writer its
  // shortcut in a normal scan.
  GLOB_ScanMode = TScanMode::smFast;
  RunShortcutPasses();
  ExpectOwner(Text(kMenu) + u"Acme Writer.lnk", u"");
}

// Adds nothing to the fixture; it gives the folder tests a suite name of their own with the same
// two programs.
class ProgramFolders : public ShortcutPasses {};

TEST_F(ProgramFolders, FoldersTwoLevelsDeep) {
  const Text acmeData = u"c:\\program files\\acme writer\\dictionaries\\";
  // Lies below "Common Files", so the owner has to be found from the second level's name.
  const Text commonZorblax = u"c:\\program files (x86)\\common files\\zorblax studio\\";
  const Text winscp = u"c:\\program files\\winscp\\";
  const Text commonShared = u"c:\\program files\\common files\\services\\";
  const Text unknown = u"c:\\program files\\qwertzuiop\\";
  for (const Text& folder : {acmeData, commonZorblax, winscp, commonShared, unknown}) m.fs.AddFolder(folder);
  // The subfolder has a program's name of its own. The count of 3 at the end shows that WinSCP
  // alone was created and the inner folder made no second program.
  m.fs.AddFile(winscp + u"PuTTY\\pageant.exe", "MZ");
  FindApps_Files_From_ProgramFiles();
  ExpectOwner(commonZorblax, u"Zorblax Studio");
  ExpectOwner(commonShared, u"");
  ExpectOwner(unknown, u"");
  TApp* made = OneApp(u"WinSCP");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->HasData(winscp, 0));
  EXPECT_EQ(GLOB_AppList->size(), 3u);
}

TEST_F(ProgramFolders, APairOfProgramsKeepEachItsFolder) {
  // One name is the beginning of the other, so a match by prefix alone could give the tools'
  // folder to Kiwi Paint.
  Install(u"Kiwi Paint", u"Kiwi Paint", u"Kiwi Soft", u"C:\\Program Files\\Kiwi Paint", u"kiwi.exe");
  Install(u"Kiwi Paint Tools", u"Kiwi Paint Tools", u"Kiwi Soft", u"C:\\Program Files\\Kiwi Paint Tools", u"kpt.exe");
  FindInstalledPrograms();
  // Both folders lie under the 32-bit root while the programs are installed under the other, so
  // the install locations don't settle the owner and the folder names must.
  const Text tools = u"c:\\program files (x86)\\kiwi paint tools\\";
  const Text paint = u"c:\\program files (x86)\\kiwi paint\\";
  m.fs.AddFile(tools + u"kpt32.dll", "MZ");
  m.fs.AddFile(paint + u"kiwi32.dll", "MZ");
  FindApps_Files_From_ProgramFiles();
  ExpectOwner(tools, u"Kiwi Paint Tools");
  ExpectOwner(paint, u"Kiwi Paint");
}

TEST_F(ProgramFolders, PinnedTaskbarFoldersAreNoProgramFolders) {
  // A launcher keeps its own copy of the taskbar's pinned shortcuts; the
  // roots' folders are lower-cased before the test.
  Install(u"Zorblaunch", u"Zorblaunch", u"", u"C:\\Program Files\\Zorblaunch", u"zorblaunch.exe");
  FindInstalledPrograms();
  const Text launcher = u"d:\\zorblaunch\\";
  // Makes the launcher's folder one of the places the pass looks through. Its path is already
  // lower-cased, as the pass expects of its roots.
  GLOB_AllShortcutDirs->Add(launcher);
  // Created with capitals but checked below in lower case, the form in which the pass would have
  // filed it. The launcher is an installed program, so an owner was at hand and the folder still
  // has to stay without one.
  m.fs.AddFolder(launcher + u"User Pinned\\TaskBar");
  FindApps_Files_From_ProgramFiles();
  ExpectOwner(launcher + u"user pinned\\", u"");
}

}  // namespace
