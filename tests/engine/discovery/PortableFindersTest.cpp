// Portable programs on a machine where the user copied programs to a program
// root, a drive and the desktop, with shortcuts to some of them.
#include "engine/discovery/InstalledProgramsFixture.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/passes/portable/PortableFinders.h"
#include "engine/discovery/passes/portable/PortableNames.h"
#include "engine/discovery/scan/ScanDriver.h"

namespace {

using platform::ShellLinkInfo;

// The stem is what remains without the word portable and without copy numbers, bit counts, digits
// and signs around it: "~Foo_portable_64" gives Foo. An empty stem covers two cases, a name that
// does not say portable and one that says nothing else.
TEST(PortableNames, StemsOfNamesThatSayPortable) {
  struct TCase {
    const char16_t* FText;
    const char16_t* FStem;
  } cases[] = {
      {u"FooPortable", u"Foo"},
      {u"Portable Foo", u"Foo"},
      {u"Foo Portable (2)", u"Foo"},
      {u"~Foo_portable_64", u"Foo"},
      {u"PortableFoo2", u"Foo"},
      {u"Notepad++Portable", u"Notepad"},
      {u"portable", u""},
      {u"Foo", u""},
  };
  for (const TCase& c : cases) EXPECT_EQ(PortableNameStem(c.FText), c.FStem) << TextToUtf8(c.FText);
}

// Sets up one user, two program roots and a desktop. Drive E: is not a root, so a test that puts a
// program there needs a shortcut or a candidate file to lead to it.
class PortableFinders : public InstalledProgramsTest {
 protected:
  void SetUp() override {
    InstalledProgramsTest::SetUp();
    GLOB_AllUserDirs->Add(u"c:\\users\\user\\");
    GLOB_AllAppMainDirs->Add(u"c:\\program files\\");
    GLOB_AllAppMainDirs->Add(u"d:\\portable\\");
    m.fs.AddFolder(u"C:\\Users\\User\\Desktop");
  }
  // The target is not created here. The path needs a backslash, since the text before the last one
  // is created as the shortcut's folder.
  void Link(TextView path, TextView target) {
    m.fs.AddFolder(Text(path.substr(0, path.rfind(u'\\'))));
    ASSERT_EQ(m.links.Write(path, ShellLinkInfo{Text(target), u"", u""}), platform::Status::Ok);
  }
  // The context steps the finders read, then the finders.
  static void Scan() {
    // Cleared because a test may scan twice and the steps below fill both lists anew. The program
    // list and the candidate files are kept between the calls.
    GLOB_AllShortcuts->Clear();
    GLOB_AllPotPortableAppDirs->Clear();
    InstalledApps_Init_AllShortcuts();
    InstalledApps_Init_GLOB_AllPotPortableAppDirs();
    FindApps_PortableApps();
  }
  // An empty mainExe leaves the executable unchecked, for cases where only the listing and its
  // type matter.
  static void ExpectPortable(TextView name, TextView mainExe) {
    SCOPED_TRACE(TextToUtf8(name));
    TApp* app = OneApp(name);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->AppType(), TAppType::appPortable);
    if (!mainExe.empty()) {
      EXPECT_TRUE(FastSameText(app->MainExeFile(), mainExe)) << TextToUtf8(app->MainExeFile());
    }
  }
};

// Both shortcuts lead to E:, but only one says Portable in its name. The other stays without an
// owner, and its target is not listed.
TEST_F(PortableFinders, ShortcutsThatSayPortable) {
  m.fs.AddFile(u"E:\\USB\\FZ\\filezilla.exe", "MZ");
  m.fs.AddFile(u"E:\\USB\\Notes\\notes.exe", "MZ");
  Link(u"C:\\Users\\User\\Desktop\\FileZilla Portable.lnk", u"E:\\USB\\FZ\\filezilla.exe");
  Link(u"C:\\Users\\User\\Desktop\\Notes.lnk", u"E:\\USB\\Notes\\notes.exe");
  Scan();
  ExpectPortable(u"FileZilla", u"e:\\usb\\fz\\filezilla.exe");
  ExpectOwner(u"c:\\users\\user\\desktop\\filezilla portable.lnk", u"FileZilla");
  ExpectOwner(u"c:\\users\\user\\desktop\\notes.lnk", u"");
  EXPECT_EQ(GLOB_AppList->size(), 1u);
}

// The folder index never answers for a held executable: its owner does.
TEST_F(PortableFinders, ASecondShortcutToAnOwnedExecutableJoinsItsProgram) {
  m.fs.AddFile(u"E:\\USB\\FZ\\filezilla.exe", "MZ");
  Link(u"C:\\Users\\User\\Desktop\\FileZilla Portable.lnk", u"E:\\USB\\FZ\\filezilla.exe");
  Link(u"C:\\Users\\User\\Desktop\\USB\\FileZilla Portable.lnk", u"E:\\USB\\FZ\\filezilla.exe");
  Scan();
  ExpectOwner(u"c:\\users\\user\\desktop\\filezilla portable.lnk", u"FileZilla");
  ExpectOwner(u"c:\\users\\user\\desktop\\usb\\filezilla portable.lnk", u"FileZilla");
  EXPECT_EQ(GLOB_AppList->size(), 1u);
}

TEST_F(PortableFinders, FoldersUnderAProgramRoot) {
  m.fs.AddFile(u"C:\\Program Files\\ZorblaxPortable\\Zorblax.exe", "MZ");
  // Nothing in the folder is called Quux, so it is turned down and remembered in
  // GLOB_PortableAppsSkip.
  m.fs.AddFile(u"C:\\Program Files\\QuuxPortable\\run.exe", "MZ");
  m.fs.AddFile(u"C:\\Program Files\\GIMPPortable\\GIMPPortable.exe", "MZ");
  Scan();
  // Not a common name, but the folder holds the executable of that name.
  ExpectPortable(u"Zorblax", u"C:\\Program Files\\ZorblaxPortable\\Zorblax.exe");
  ExpectPortable(u"GIMP", u"");
  EXPECT_TRUE(AppsNamed(u"Quux").empty());
  EXPECT_TRUE(GLOB_PortableAppsSkip->Exists(u"C:\\Program Files\\QuuxPortable\\"));
  EXPECT_EQ(GLOB_AppList->size(), 2u);
}

TEST_F(PortableFinders, ExecutablesInAPortableRoot) {
  // Directly in a root the file names need not say portable. The version is cut from
  // "inkscape-0.92", and the names ending in Setup or Install are left out as installers.
  for (const char16_t* exe : {u"D:\\Portable\\KeePass.exe", u"D:\\Portable\\KeePassSetup.exe",
                              u"D:\\Portable\\inkscape-0.92.exe", u"D:\\Portable\\ZorbInstall.exe"})
    m.fs.AddFile(exe, "MZ");
  Scan();
  ExpectPortable(u"KeePass", u"D:\\Portable\\KeePass.exe");
  ExpectPortable(u"inkscape", u"D:\\Portable\\inkscape-0.92.exe");
  EXPECT_EQ(GLOB_AppList->size(), 2u);
}

TEST_F(PortableFinders, DesktopFoldersThatSayPortable) {
  const Text desktop = u"C:\\Users\\User\\Desktop\\Portable\\";
  m.fs.AddFile(desktop + u"Portable Audacity\\audacity.exe", "MZ");
  // Two executables, neither named after the folder's stem, so nothing confirms that Zorbtool is a
  // program.
  m.fs.AddFile(desktop + u"Portable Zorbtool\\a.exe", "MZ");
  m.fs.AddFile(desktop + u"Portable Zorbtool\\b.exe", "MZ");
  Scan();
  ExpectPortable(u"Audacity", u"");
  EXPECT_TRUE(FastSameText(OneApp(u"Audacity")->MainAppDir(), desktop + u"Portable Audacity\\"));
  EXPECT_EQ(GLOB_AppList->size(), 1u);
}

// The run keeps the candidate folders and the folder answers of its first
// scan: a copy deleted before the next scan must not come back from them.
TEST_F(PortableFinders, ACopyDeletedBetweenScansIsNotListedAgain) {
  const Text copy = u"C:\\Users\\User\\Desktop\\Portable\\Portable Audacity\\";
  m.fs.AddFile(copy + u"audacity.exe", "MZ");
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  ExpectPortable(u"Audacity", u"");
  // Only the disk changes between the scans; the test clears no list, so the second scan has to
  // notice by itself that the folder is gone.
  m.fs.Remove(u"C:\\Users\\User\\Desktop\\Portable");
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  EXPECT_TRUE(AppsNamed(u"Audacity").empty());
}

TEST_F(PortableFinders, CandidateFilesActOnTheSecondScan) {
  // Neither a root nor a shortcut leads to this file, so the first scan must find nothing.
  m.fs.AddFile(u"E:\\Tools\\PuTTY\\PuTTYPortable.exe", "MZ");
  Scan();
  EXPECT_TRUE(GLOB_AppList->empty());
  // A later step of the first scan lists the file; the list stays for the run.
  GLOB_AllPotentialSoftwareFilesSafe->Add(u"e:\\tools\\putty\\puttyportable.exe");
  Scan();
  ExpectPortable(u"PuTTY", u"e:\\tools\\putty\\puttyportable.exe");
}

TEST_F(PortableFinders, NothingInsideThePortableAppsPlatform) {
  GLOB_PortableAppsPlatformDir = u"d:\\portable\\portableapps\\";
  GLOB_AllAppMainDirs->Add(u"d:\\portable\\portableapps\\");
  m.fs.AddFile(u"D:\\Portable\\PortableApps\\GIMPPortable\\GIMPPortable.exe", "MZ");
  m.fs.AddFile(u"D:\\Portable\\PortableApps\\KeePass.exe", "MZ");
  GLOB_AllPotentialSoftwareFilesSafe->Add(u"d:\\portable\\portableapps\\gimpportable\\gimpportable.exe");
  Scan();
  EXPECT_TRUE(GLOB_AppList->empty());
}

TEST_F(PortableFinders, AnInstalledProgramIsNotAlsoPortable) {
  // The installed programs are found first, so GIMP is already listed when the portable finders
  // come to a folder and an executable that both say portable.
  Install(u"GIMP_is1", u"GIMP", u"The GIMP Team", u"C:\\Program Files\\GIMPPortable", u"GIMPPortable.exe");
  FindInstalledPrograms();
  Scan();
  EXPECT_EQ(GLOB_AppList->size(), 1u);
  EXPECT_NE(OneApp(u"GIMP")->AppType(), TAppType::appPortable);
}

}  // namespace
