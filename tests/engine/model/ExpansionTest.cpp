// The data expansion of a program on the fake machine: its driver, twins of
// folders and keys, shortcuts and running executables, class keys and
// numbered families, Store package data, uninstall facts, the ownership gate
// and the registry traces.
#include <string>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/ModelDataFixture.h"
#include "engine/model/expansion/PathOwnership.h"
#include "engine/model/store/AppxUninstallCommand.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

// Compares whole entries through FastSameText, so an expected folder or key must carry its closing
// backslash, as the strings in these tests do. An empty list gives false, and the first match ends
// the search.
bool Holds(const TItemList& list, TextView item) {
  for (const Text& entry : list)
    if (FastSameText(entry, item)) return true;
  return false;
}

// Shared ground for the tests: a fake machine with two users, ann and bob, their app data folders
// and the root keys. A test adds its own files, keys and global list entries on top of this before
// it calls ExpandData.
class Expansion : public ModelDataTest {
 protected:
  // The base is set up first, because the lines after it already write to the fake machine and the
  // global lists. The mode is set for each test, since it is a global that the fast-mode tests
  // change.
  void SetUp() override {
    ModelDataTest::SetUp();
    GLOB_ScanMode = TScanMode::smNormal;
    for (TextView user : {u"ann", u"bob"}) {
      const Text home = u"c:\\users\\" + Text(user) + u"\\";
      GLOB_AllUserDirs->Add(home);
      for (TextView sub : {u"appdata\\local\\", u"appdata\\locallow\\", u"appdata\\roaming\\"}) {
        m.fs.AddFolder(home + Text(sub));
        GLOB_AllUserAppDataDirs->Add(home + Text(sub));
      }
    }
    // These roots are listed without a closing backslash, unlike the user folders above.
    for (TextView root : {u"hkey_users\\s-1-5-21-1", u"hkey_local_machine", u"hkey_current_user", u"hkey_classes_root"})
      GLOB_AllUserRootKeys->Add(Text(root));
  }
  // Some tests leave the scan mode at smFast, and a global outlives the fixture. Putting it back
  // here keeps that mode from reaching the next test.
  void TearDown() override {
    GLOB_ScanMode = TScanMode::smNormal;
    ModelDataTest::TearDown();
  }

  // Makes a program that already owns one folder. The folder is created on the fake disk before it
  // is added to the program. The check is an EXPECT because an ASSERT returns without a value and
  // so can't stand in a function that returns the app.
  std::shared_ptr<TApp> Folder(TextView name, TextView publisher, TextView folder) {
    auto app = MakeApp(name, publisher);
    m.fs.AddFolder(folder);
    EXPECT_TRUE(app->AddData(folder, TPathType::ptDir, u"test", true)) << TextToUtf8(folder);
    return app;
  }
};

// The twin folder under Program Files (x86) exists throughout, so its presence in Dirs tells
// whether an expansion really did its work or was merely counted.
TEST_F(Expansion, TheDriverRunsOnceAndOnlyInANormalScan) {
  m.fs.AddFolder(u"C:\\Program Files (x86)\\Brightloom\\Quillpad");
  auto app = Folder(u"Quillpad", u"Brightloom", u"c:\\program files\\brightloom\\quillpad\\");
  // The call in fast mode adds no twin yet marks the program as expanded. The second call, in
  // normal mode, therefore finds the mark and leaves the data as it is.
  GLOB_ScanMode = TScanMode::smFast;
  app->ExpandData();
  EXPECT_TRUE(app->Expandeded()) << "counts as expanded";
  GLOB_ScanMode = TScanMode::smNormal;
  app->ExpandData();
  EXPECT_FALSE(Holds(app->Dirs(), u"c:\\program files (x86)\\brightloom\\quillpad\\")) << "never expanded later";

  // SetNoExpand works differently from the fast mode: the call is refused without setting the
  // mark, so the program can still be expanded once the flag is cleared. This half also shows that
  // the twin missing above can be found in a normal scan.
  auto other = Folder(u"Quillpad", u"Brightloom", u"c:\\program files\\brightloom\\quillpad\\");
  other->SetNoExpand(true);
  other->ExpandData();
  EXPECT_FALSE(other->Expandeded());
  other->SetNoExpand(false);
  other->ExpandData();
  EXPECT_TRUE(other->Expandeded());
  EXPECT_TRUE(Holds(other->Dirs(), u"c:\\program files (x86)\\brightloom\\quillpad\\"));
}

TEST_F(Expansion, AMicrosoftProgramGetsTheCyclesOnly) {
  m.fs.AddFolder(u"C:\\Program Files (x86)\\Microsoft Quillpad");
  const Text menu = u"c:\\users\\ann\\appdata\\roaming\\microsoft\\windows\\start menu\\programs\\";
  m.fs.AddFile(menu + u"Microsoft Quillpad.lnk", "L");
  // The link file exists, bears the program's name and points into its folder. Its absence from
  // Files at the end thus comes from the pass left out for such a program, not from a shortcut
  // that doesn't fit.
  GLOB_AllShortcuts->AddValue(menu + u"microsoft quillpad.lnk", u"c:\\program files\\microsoft quillpad\\qp.exe");
  auto app = Folder(u"Microsoft Quillpad", u"Microsoft Corporation", u"c:\\program files\\microsoft quillpad\\");
  ASSERT_TRUE(app->IsMicrosoftApp());
  app->ExpandData();
  EXPECT_TRUE(Holds(app->Dirs(), u"c:\\program files (x86)\\microsoft quillpad\\")) << "a cycle's twin";
  EXPECT_FALSE(Holds(app->Files(), menu + u"microsoft quillpad.lnk")) << "no shortcut pass";
}

// The program starts with two folders, one under Program Files and one in Ann's local Programs
// folder. From these it must reach the x86 twin, Bob's copy of the Programs folder, and the
// roaming folders of both users, which bear the same last name.
TEST_F(Expansion, ProgramFilesAndProfileTwinsOfFolders) {
  m.fs.AddFolder(u"C:\\Program Files (x86)\\Brightloom\\Quillpad");
  m.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Local\\Programs\\Quillpad");
  m.fs.AddFolder(u"C:\\Users\\Ann\\AppData\\Roaming\\Quillpad");
  m.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Roaming\\Quillpad");
  auto app = Folder(u"Quillpad", u"Brightloom", u"c:\\program files\\brightloom\\quillpad\\");
  m.fs.AddFolder(u"C:\\Users\\Ann\\AppData\\Local\\Programs\\Quillpad");
  app->AddData(u"c:\\users\\ann\\appdata\\local\\programs\\quillpad\\", TPathType::ptDir, u"test", true);
  app->ExpandData();
  for (TextView folder : {u"c:\\program files (x86)\\brightloom\\quillpad\\",
                          u"c:\\users\\bob\\appdata\\local\\programs\\quillpad\\",
                          u"c:\\users\\ann\\appdata\\roaming\\quillpad\\", u"c:\\users\\bob\\appdata\\roaming\\quillpad\\"})
    EXPECT_TRUE(Holds(app->Dirs(), folder)) << TextToUtf8(folder);
  // SetUp made Bob's locallow folder itself, but no Quillpad folder inside it, so the candidate
  // path has nothing behind it on the disk.
  EXPECT_FALSE(Holds(app->Dirs(), u"c:\\users\\bob\\appdata\\locallow\\quillpad\\")) << "only where it exists";
  EXPECT_TRUE(GLOB_NoExpandExists->Exists(u"c:\\program files (x86)\\brightloom\\quillpad\\") == false);
}

TEST_F(Expansion, ProgramsFoldersNamedForSharedRootsGiveNothing) {
  m.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Local\\Programs\\Common\\Quillpad");
  auto app = Folder(u"Quillpad", u"", u"c:\\users\\ann\\appdata\\local\\programs\\common\\quillpad\\");
  app->ExpandData();
  // Fails only if both parts hold: the folder is in the list and its recorded source names
  // ExpandData_Dirs-1. The program may still get Bob's folder by another step, so the test pins
  // down this one source and not the folder's absence.
  EXPECT_FALSE(Holds(app->Dirs(), u"c:\\users\\bob\\appdata\\local\\programs\\common\\quillpad\\") &&
               app->GetDataSource(u"c:\\users\\bob\\appdata\\local\\programs\\common\\quillpad\\").find(
                   u"ExpandData_Dirs-1") != Text::npos);
}

TEST_F(Expansion, RunningExecutablesUpToTwoFoldersBelowTheProgramsFolder) {
  const Text base = u"c:\\program files\\brightloom\\quillpad\\";
  // All four files exist and are listed as running, so depth alone decides. Counted from the base,
  // qp.exe lies zero folders down, bin one, bin\x64 two and bin\x64\deep three, which is one too
  // many.
  const Text exes[] = {base + u"qp.exe", base + u"bin\\qpa.exe", base + u"bin\\x64\\qpb.exe",
                       base + u"bin\\x64\\deep\\qpc.exe"};
  for (const Text& exe : exes) {
    m.fs.AddFile(exe, "MZ");
    GLOB_RunningExes->Add(exe);
  }
  auto app = Folder(u"Quillpad", u"Brightloom", base);
  app->ExpandData();
  EXPECT_TRUE(Holds(app->Files(), exes[0]));
  EXPECT_TRUE(Holds(app->Files(), exes[1]));
  EXPECT_TRUE(Holds(app->Files(), exes[2]));
  EXPECT_FALSE(Holds(app->Files(), exes[3])) << "three levels below";
}

// Both targets lie in the same c:\gone\quillpad folder, which is never created. The word quillpad
// in the target's path therefore must not help inkwell.lnk; only the link's own file name makes
// the difference.
TEST_F(Expansion, DanglingShortcutsCountByTheirNameOnly) {
  const Text menu = u"c:\\users\\ann\\appdata\\roaming\\microsoft\\windows\\start menu\\programs\\";
  m.fs.AddFile(menu + u"Quillpad.lnk", "L");
  m.fs.AddFile(menu + u"Inkwell.lnk", "L");
  GLOB_AllShortcuts->AddValue(menu + u"quillpad.lnk", u"c:\\gone\\quillpad\\qp.exe");
  GLOB_AllShortcuts->AddValue(menu + u"inkwell.lnk", u"c:\\gone\\quillpad\\ink.exe");
  auto app = Folder(u"Quillpad", u"Brightloom", u"c:\\program files\\brightloom\\quillpad\\");
  app->ExpandData();
  EXPECT_TRUE(Holds(app->Files(), menu + u"quillpad.lnk"));
  EXPECT_FALSE(Holds(app->Files(), menu + u"inkwell.lnk"));
}

// One key of the current user must lead to the same key in the user's hive and the machine's hive
// and to its Wow6432Node twin. The value goes the other way, from the Wow6432Node key to the plain
// one.
TEST_F(Expansion, KeysOfEveryHiveAndTheirWowTwins) {
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Brightloom\\Quillpad");
  m.reg.CreateKey(RegRoot::Users, u"S-1-5-21-1\\Software\\Brightloom\\Quillpad");
  m.reg.CreateKey(RegRoot::LocalMachine, u"Software\\Brightloom\\Quillpad");
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Wow6432Node\\Brightloom\\Quillpad");
  m.reg.SetValue(RegRoot::LocalMachine, u"Software\\Wow6432Node\\Brightloom", RegValue::Sz(u"Path", u"x"));
  m.reg.SetValue(RegRoot::LocalMachine, u"Software\\Brightloom", RegValue::Sz(u"Path", u"x"));
  auto app = MakeApp(u"Quillpad", u"Brightloom");
  app->AddData(u"hkey_current_user\\software\\brightloom\\quillpad\\", TPathType::ptRegKey, u"test", true);
  // A registry value is written as its key with the closing backslash, then " : " and the value's
  // name. Only the key part changes for the twin; the name "path" stays.
  app->AddData(u"hkey_local_machine\\software\\wow6432node\\brightloom\\ : path", TPathType::ptRegEntry, u"test",
               true);
  app->ExpandData();
  for (TextView key : {u"hkey_users\\s-1-5-21-1\\software\\brightloom\\quillpad\\",
                       u"hkey_local_machine\\software\\brightloom\\quillpad\\",
                       u"hkey_current_user\\software\\wow6432node\\brightloom\\quillpad\\"})
    EXPECT_TRUE(Holds(app->RegKeys(), key)) << TextToUtf8(key);
  EXPECT_TRUE(Holds(app->RegEntries(), u"hkey_local_machine\\software\\brightloom\\ : path"));
}

TEST_F(Expansion, NumberedClassFamiliesNeedThreeMarkersAndOnlyExistingMembers) {
  // Runs the same family with two own members, then with three. With .r01 and .r10 the program
  // must not get .r33; once .r15 joins them it must.
  for (const bool three : {false, true}) {
    SCOPED_TRACE(three);
    // The program lists are emptied between the rounds, so the program of the first round no
    // longer stands there with its keys when the second one is built. The registry of the fake
    // machine is kept and merely written again.
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
    for (TextView ext : {u".r01", u".r10", u".r15", u".r33"})
      m.reg.SetValue(RegRoot::ClassesRoot, ext, RegValue::Sz(u"", u"Reel file"));
    auto app = MakeApp(u"Quillpad", u"Brightloom");
    TextView own[] = {u"hkey_classes_root\\.r01\\", u"hkey_classes_root\\.r10\\", u"hkey_classes_root\\.r15\\"};
    for (size_t i = 0; i < (three ? 3u : 2u); ++i) app->AddData(own[i], TPathType::ptRegKey, u"test", true);
    app->ExpandData();
    EXPECT_EQ(Holds(app->RegKeys(), u"hkey_classes_root\\.r33\\"), three);
    // No .r44 key is ever created, so even a recognised family must not make up a member for it.
    EXPECT_FALSE(Holds(app->RegKeys(), u"hkey_classes_root\\.r44\\"));
  }
}

// The two roots are filled separately here. The first half has the key only under the current
// user's classes, the second half adds it under HKEY_CLASSES_ROOT, and only then may the mirror be
// taken.
TEST_F(Expansion, AClassMirrorIsTakenOnlyWhenItExists) {
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Classes\\Quillpad.Document\\shell");
  auto app = MakeApp(u"Quillpad", u"Brightloom");
  app->AddData(u"hkey_current_user\\software\\classes\\quillpad.document\\shell\\", TPathType::ptRegKey, u"test", true);
  app->ExpandData();
  EXPECT_FALSE(Holds(app->RegKeys(), u"hkey_classes_root\\quillpad.document\\shell\\"));
  // Read through the double negation: the recorded source must not contain "-5a". This checks the
  // step that would have added the mirror, beside the list itself.
  EXPECT_FALSE(app->GetDataSource(u"hkey_classes_root\\quillpad.document\\shell\\").find(u"-5a") != Text::npos);

  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  // Writing a value below Quillpad.Document\shell brings both keys into being. That is why the
  // last check can expect the class key above shell as well, though the program was given only the
  // shell key.
  m.reg.SetValue(RegRoot::ClassesRoot, u"Quillpad.Document\\shell", RegValue::Sz(u"", u"open"));
  auto again = MakeApp(u"Quillpad", u"Brightloom");
  again->AddData(u"hkey_current_user\\software\\classes\\quillpad.document\\shell\\", TPathType::ptRegKey, u"test",
                 true);
  again->ExpandData();
  EXPECT_TRUE(Holds(again->RegKeys(), u"hkey_classes_root\\quillpad.document\\shell\\"));
  EXPECT_TRUE(Holds(again->RegKeys(), u"hkey_classes_root\\quillpad.document\\")) << "its class key";
}

// A package folder is named name_version_architecture_resource_publisher id, and the double
// underscore is an empty resource part. From the first case the text before the first underscore,
// Vendor.Tool, goes into the command in lower case as 'vendor.tool'.
TEST_F(Expansion, StorePackageFolderGivesTheSafeRemovalCommandOrNone) {
  struct TCase {
    TextView FFolder;
    TextView FCommand;
  };
  // The remaining cases must give an empty command. One has an extra underscore, so the name can't
  // be cut off at the first one; the others hold quotes, a semicolon, $( ) or backticks, which
  // have a meaning of their own in PowerShell and would change the command they are put into.
  const TCase cases[] = {
      {u"Vendor.Tool_1.2.3.0_x64__abcdefghijk", u"Get-AppxPackage -all 'vendor.tool' | Remove-AppxPackage -AllUsers"},
      {u"Ven_dor.Tool_1.2.3.0_x64__abcdefghijk", u""},
      {u"Vendor'Tool;x_1.2.3.0_x64__abcdefghijk", u""},
      {u"Vendor$(calc)_1.2.3.0_x64__abcdefghijk", u""},
      {u"Vendor`Tool`_1.2.3.0_x64__abcdefghijk", u""},
      {u"Vendor\"Tool\"_1.2.3.0_x64__abcdefghijk", u""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.FFolder));
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
    const Text folder = u"c:\\program files\\windowsapps\\" + Text(c.FFolder) + u"\\";
    m.fs.AddFolder(folder);
    auto app = MakeApp(u"Vendor Tool", u"Vendor");
    app->AddData(folder, TPathType::ptDir, u"test", true);
    app->ExpandData();
    EXPECT_EQ(app->AppxUninst(), c.FCommand);
    // An empty result means no command and is let through; a command that was built must also pass
    // the program's own check, so the builder and the check can't drift apart unnoticed.
    EXPECT_TRUE(app->AppxUninst().empty() || IsSafeAppxUninstallCommand(app->AppxUninst()));
  }
}

// The same value name is written to an ordinary software key and to an entry below
// CurrentVersion\Uninstall. Only the second place may supply the command, whatever the first one
// says.
TEST_F(Expansion, TheUninstallCommandComesOnlyFromAnUninstallEntry) {
  m.reg.SetValue(RegRoot::LocalMachine, u"Software\\Brightloom\\Quillpad",
                 RegValue::Sz(u"UninstallString", u"C:\\Temp\\evil.exe /quiet"));
  m.reg.SetValue(RegRoot::LocalMachine, u"Software\\Brightloom\\Quillpad", RegValue::Sz(u"Version", u"2.4.1"));
  auto app = MakeApp(u"Quillpad", u"Brightloom");
  app->AddData(u"hkey_local_machine\\software\\brightloom\\quillpad\\", TPathType::ptRegKey, u"test", true);
  app->ExpandData();
  EXPECT_TRUE(app->UninstalString().empty()) << TextToUtf8(app->UninstalString());
  // The version sits in the same key as the ignored UninstallString. That it arrives proves the
  // key was read, so the empty command above is a refusal and not a key passed over.
  EXPECT_EQ(app->Version(), u"2.4.1") << "stored as read";

  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  const Text entry = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillpad";
  m.fs.AddFile(u"C:\\Program Files\\Brightloom\\Quillpad\\uninst.exe", "MZ");
  m.reg.SetValue(RegRoot::LocalMachine, entry,
                 RegValue::Sz(u"UninstallString", u"\"C:\\Program Files\\Brightloom\\Quillpad\\uninst.exe\""));
  auto installed = MakeApp(u"Quillpad", u"Brightloom");
  installed->AddData(u"hkey_local_machine\\" + entry + u"\\", TPathType::ptRegKey, u"test", true);
  installed->ExpandData();
  // Looks for the file name only, which leaves open how quotes and the rest of the path are kept.
  // The first argument is the text sought, the second the text searched.
  EXPECT_TRUE(FastContainsText(u"uninst.exe", installed->UninstalString())) << TextToUtf8(installed->UninstalString());
}

// Calls IsPathOfApp directly on programs that have been given nothing but a name, so no folder or
// key they own can sway the answer.
TEST_F(Expansion, TheOwnershipGate) {
  auto tool = MakeApp(u"Tool");
  auto studio = MakeApp(u"Toolmaker Studio");
  EXPECT_FALSE(tool->IsPathOfApp(u"c:\\users\\x\\documents\\tool\\")) << "strict rules: a short name";
  EXPECT_TRUE(studio->IsPathOfApp(u"c:\\users\\x\\documents\\toolmaker studio\\"));
  // Nothing in this class key resembles the program's name, yet it is accepted: the gate doesn't
  // hold keys of this root to the name as it does the documents folder above.
  EXPECT_TRUE(studio->IsPathOfApp(u"hkey_classes_root\\something.else\\"));
  EXPECT_FALSE(IsUsableNameForPathMatch(u"abc"));
  // In a fast scan the gate turns down even a folder that bears the full name under Program Files.
  GLOB_ScanMode = TScanMode::smFast;
  EXPECT_FALSE(studio->IsPathOfApp(u"c:\\program files\\toolmaker studio\\"));
}

// The folder may write the whole name with or without its blanks. A part of it is not enough,
// neither the beginning, simpletwitch, nor the end, twitchemotesounds.
TEST_F(Expansion, TheStrictRulesTakeTheWholeNameWithoutBlanks) {
  auto app = MakeApp(u"Simple Twitch Emote Sounds");
  const Text programs = u"c:\\users\\x\\appdata\\roaming\\microsoft\\windows\\start menu\\programs\\";
  EXPECT_TRUE(app->IsPathOfApp(programs + u"simpletwitchemotesounds\\"));
  EXPECT_TRUE(app->IsPathOfApp(programs + u"simple twitch emote sounds\\"));
  EXPECT_FALSE(app->IsPathOfApp(programs + u"simpletwitch\\"));
  EXPECT_FALSE(app->IsPathOfApp(programs + u"twitchemotesounds\\"));
}

TEST_F(Expansion, AStoreProgramRefusesAnotherPackagesItems) {
  auto app = MakeApp(u"Vendor Tool", u"Vendor");
  app->SetAppxPackageName1(u"Vendor.Tool_1.2.3.0_x64__abcdefghijk");
  // The last folder matches the program's name exactly, but it lies inside the package Other.Tool,
  // and that outweighs the name. The same folder name outside windowsapps is accepted in the next
  // check.
  EXPECT_FALSE(app->IsPathOfApp(u"c:\\program files\\windowsapps\\Other.Tool_1.0.0.0_x64__zyxwvutsrqp\\vendor tool\\"));
  EXPECT_TRUE(app->IsPathOfApp(u"c:\\program files\\vendor tool\\"));
}

TEST_F(Expansion, PathTracesGoToTheProgramOfTheExecutableAndLeaveTheList) {
  m.fs.AddFile(u"C:\\Tools\\Quillpad\\quillpad.exe", "MZ");
  const Text store = u"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Store";
  m.reg.SetValue(RegRoot::CurrentUser, store, RegValue::Binary(u"c:\\tools\\quillpad\\quillpad.exe", {1}));
  // A trace in the list has two parts split by "|||": the registry value, and the path it speaks
  // of. In this store the value's name is itself the path of the executable, so the path appears
  // twice.
  const Text entry = u"HKEY_CURRENT_USER\\" + store + u"\\ : c:\\tools\\quillpad\\quillpad.exe";
  GLOB_RegValueNames_Paths->Add(entry + u"|||c:\\tools\\quillpad\\quillpad.exe");
  auto app = MakeApp(u"Quill Pad");
  app->SetMainExeFile(u"c:\\tools\\quillpad\\quillpad.exe", u"test", true);
  app->ExpandData();
  // The part before "|||" becomes the program's data. The program is named "Quill Pad" with a
  // blank, so the link to the trace is its main executable, whose path equals the second part.
  EXPECT_TRUE(app->HasData(entry, 0));
  EXPECT_TRUE(GLOB_RegValueNames_Paths->Empty()) << "no later program can claim it";
}

TEST_F(Expansion, AShortExecutableNameClaimsNothing) {
  // The trace and the program share nothing but the file name tool.exe; their folders differ. The
  // trace must stay in the list, which the count of 1 shows.
  GLOB_RegValueNames_Paths->Add(u"HKEY_CURRENT_USER\\Software\\X\\ : c:\\other\\tool.exe|||c:\\other\\tool.exe");
  auto app = MakeApp(u"Widget Maker");
  app->SetMainExeFile(u"c:\\widgets\\tool.exe", u"test", true);
  app->ExpandData();
  EXPECT_EQ(GLOB_RegValueNames_Paths->Count(), 1) << "the base name 'tool' is too short";
}

TEST_F(Expansion, FileTypeKeysOfExtensionsTheProgramRegistered) {
  // Both extensions get the same class and the same OpenWithProgids value, and the program holds
  // both subkeys. The extension is thus the one thing that can let .qpd through and keep .exe out.
  for (TextView ext : {u".qpd", u".exe"}) {
    m.reg.SetValue(RegRoot::ClassesRoot, ext, RegValue::Sz(u"", u"Quillpad.Document"));
    m.reg.SetValue(RegRoot::ClassesRoot, Text(ext) + u"\\OpenWithProgids", RegValue::Sz(u"Quillpad.Document", u""));
  }
  auto app = MakeApp(u"Quillpad", u"Brightloom");
  for (TextView ext : {u".qpd", u".exe"})
    app->AddData(u"hkey_classes_root\\" + Text(ext) + u"\\openwithprogids\\", TPathType::ptRegKey, u"test", true);
  app->ExpandData();
  EXPECT_TRUE(Holds(app->RegKeys(), u"hkey_classes_root\\.qpd\\"));
  EXPECT_FALSE(Holds(app->RegKeys(), u"hkey_classes_root\\.exe\\")) << "never an executable's type";
}

// Asks RegKeyMentionsOnlyApp directly, without an expansion. Values v0 to v4 make five and pass;
// v5 names the program just as they do, yet as the sixth it turns the answer to false, so the
// number decides and not the text.
TEST_F(Expansion, AKeyMentionsOnlyTheProgramWithFewerThanSixValues) {
  const Text key = u"Quillpad.Document";
  for (int i = 0; i < 5; ++i)
    m.reg.SetValue(RegRoot::ClassesRoot, key, RegValue::Sz(u"v" + IntToStr(i), u"Quillpad"));
  auto app = MakeApp(u"Quillpad", u"Brightloom");
  EXPECT_TRUE(app->RegKeyMentionsOnlyApp(u"HKEY_CLASSES_ROOT\\Quillpad.Document\\"));
  m.reg.SetValue(RegRoot::ClassesRoot, key, RegValue::Sz(u"v5", u"Quillpad"));
  EXPECT_FALSE(app->RegKeyMentionsOnlyApp(u"HKEY_CLASSES_ROOT\\Quillpad.Document\\"));
}

TEST_F(Expansion, StoreSettingsValuesOnlyWhenTheyExist) {
  // The short form of a package name, with the name and the publisher id but no version or
  // architecture. The value exists for the current user only and the folder for Ann only, so the
  // machine's key and Bob's folder are the pairs that must stay out.
  const Text id = u"Vendor.Tool_abcdefghijk";
  m.reg.SetValue(RegRoot::CurrentUser, u"SOFTWARE\\RegisteredApplications", RegValue::Sz(id, u"x"));
  m.fs.AddFolder(u"C:\\Users\\Ann\\AppData\\Local\\Packages\\" + id);
  auto app = MakeApp(u"Vendor Tool", u"Vendor");
  app->SetAppxPackageName2(id);
  app->ExpandData();
  EXPECT_TRUE(Holds(app->RegEntries(), u"hkey_current_user\\software\\registeredapplications\\ : " + id));
  EXPECT_FALSE(Holds(app->RegEntries(), u"hkey_local_machine\\software\\registeredapplications\\ : " + id));
  EXPECT_TRUE(Holds(app->Dirs(), u"c:\\users\\ann\\appdata\\local\\packages\\" + id + u"\\"));
  EXPECT_FALSE(Holds(app->Dirs(), u"c:\\users\\bob\\appdata\\local\\packages\\" + id + u"\\"));
}

// From ...\toolmakers\tool\tool.exe the search goes past the file's own folder, tool, to the one
// above it that bears the publisher's name. Only that upper folder is potential data.
TEST_F(Expansion, ThePublishersFolderAboveAFileIsPotentialData) {
  m.fs.AddFile(u"C:\\Users\\X\\AppData\\Local\\Toolmakers\\Tool\\tool.exe", "MZ");
  auto app = MakeApp(u"Tool", u"Toolmakers");
  app->AddData(u"c:\\users\\x\\appdata\\local\\toolmakers\\tool\\tool.exe", TPathType::ptFile, u"test", true);
  app->ExpandData();
  EXPECT_TRUE(Holds(app->PotDataDirs(), u"c:\\users\\x\\appdata\\local\\toolmakers\\"));
  EXPECT_FALSE(Holds(app->PotDataDirs(), u"c:\\users\\x\\appdata\\local\\toolmakers\\tool\\"));
}

// The publisher's key under "Software" becomes potential data early; the
// program's own key below it, named by the program, must still be its data.
TEST_F(Expansion, TheProgramsKeyBelowThePublishersPotentialKeyIsItsData) {
  const Text folder = u"c:\\program files\\brightwater labs\\lumenfold studio\\";
  for (RegRoot root : {RegRoot::LocalMachine, RegRoot::CurrentUser})
    m.reg.SetValue(root, u"Software\\Brightwater Labs\\Lumenfold Studio", RegValue::Sz(u"Language", u"en"));
  const Text keys[] = {u"hkey_current_user\\software\\brightwater labs\\lumenfold studio\\",
                       u"hkey_local_machine\\software\\brightwater labs\\lumenfold studio\\"};
  // The two keys are put into the global lists but not given to the program, which gets only its
  // folder. It has to pick them up from there although the key above them is already potential
  // data.
  for (const Text& key : keys) {
    GLOB_AllSafePaths->Add(key);
    GLOB_AllPotentialSoftwareKeysSafe->Add(key);
  }
  auto app = Folder(u"Lumenfold Studio", u"Brightwater Labs", folder);
  app->ExpandData();
  EXPECT_TRUE(Holds(app->PotDataKeys(), u"hkey_local_machine\\software\\brightwater labs\\"))
      << "the publisher's key holds all its programs";
  // The recorded source is printed on failure, since a key can reach a program by several steps
  // and the source tells which one ran.
  for (const Text& key : keys)
    EXPECT_TRUE(Holds(app->RegKeys(), key)) << TextToUtf8(key) << " via " << TextToUtf8(app->GetDataSource(key));
}

constexpr TextView kAnnMenu = u"c:\\users\\ann\\appdata\\roaming\\microsoft\\windows\\start menu\\programs\\";
constexpr TextView kBobMenu = u"c:\\users\\bob\\appdata\\roaming\\microsoft\\windows\\start menu\\programs\\";
constexpr TextView kDesktop = u"c:\\users\\ann\\desktop\\";
constexpr TextView kFolder = u"c:\\program files\\brightloom\\quillpad\\";

// The shortcut expansion finds each of the machine's shortcuts by every road
// it may take to the program: its target, the expanded folder of its target,
// its name, a shortcut added in the same pass, a shortcut without target, and
// the twin of an own shortcut in another shortcut folder. The program weighs
// only the candidates the machine's shortcut index gives it, so a road the
// index misses loses a shortcut here.
class ShortcutExpansion : public Expansion {
 protected:
  void SetUp() override {
    Expansion::SetUp();
    // The value has no drive, so that c:\%QuillpadHome%\qp.exe expands to c:\Program
    // Files\Brightloom\Quillpad\qp.exe. Its folder equals kFolder only after the expansion.
    m.env.Set(u"QuillpadHome", u"Program Files\\Brightloom\\Quillpad");
    m.fs.AddFile(Text(kFolder) + u"qp.exe", "MZ");
  }

 public:
  // The functions in kRoads stand outside the class and reach the fake machine through this.
  platform::FakeMachine& Machine() { return m; }
  // A shortcut as the scan lists it: a link file in its folder, its folded
  // target, its folder among the shortcut folders. An empty target is a link
  // that resolves to nothing.
  void Shortcut(TextView path, TextView target) {
    const Text folder = Text(path.substr(0, path.rfind(u'\\') + 1));
    m.fs.AddFolder(folder);
    platform::ShellLinkInfo info;
    info.target = Text(target);
    if (target.empty())
      m.fs.AddFile(path, "no link inside");
    else
      ASSERT_EQ(m.links.Write(path, info), platform::Status::Ok) << TextToUtf8(path);
    // Path and target go into the list in lower case, while the link on the disk keeps the
    // spelling it was given.
    GLOB_AllShortcuts->AddValue(FastLowerCase(path), FastTrimLowerCase(target));
    GLOB_AllShortcutDirs->Add(folder);
  }
};

// One row of the table below. The machine is prepared first, then the program gets its starting
// data, and the expansion has to supply the expected shortcut. Lambdas without captures fit the
// plain function pointers.
struct TRoadCase {
  const char* road;
  void (*machine)(ShortcutExpansion&);
  void (*program)(TApp&);
  Text expected;  // the shortcut the program must end up holding
};

// These must stay above kRoads, which copies them: objects at this level of one file are
// initialised in the order they are written.
const Text kAnnLink = Text(kAnnMenu) + u"Quillpad.lnk";
const Text kBobLink = Text(kBobMenu) + u"Quillpad.lnk";

void HoldsFolder(TApp& app) { app.AddData(kFolder, TPathType::ptDir, u"test", true); }
// The twin roads start from a shortcut the program already owns, so Ann's link is added by hand
// and Bob's, of the same file name, is left to be found.
void HoldsFolderAndAnnsLink(TApp& app) {
  HoldsFolder(app);
  app.AddData(kAnnLink, TPathType::ptFile, u"test", true);
}

const TRoadCase kRoads[] = {
    {"its target is the program's file",
     [](ShortcutExpansion& t) { t.Shortcut(Text(kDesktop) + u"Pad.lnk", Text(kFolder) + u"qp.exe"); },
     [](TApp& app) { app.AddData(Text(kFolder) + u"qp.exe", TPathType::ptFile, u"test", true); },
     Text(kDesktop) + u"Pad.lnk"},
    {"its target lies below the program's folder",
     [](ShortcutExpansion& t) { t.Shortcut(Text(kDesktop) + u"Pad.lnk", Text(kFolder) + u"bin\\qp.exe"); },
     HoldsFolder, Text(kDesktop) + u"Pad.lnk"},
    {"the expanded folder of its target is the program's",
     [](ShortcutExpansion& t) { t.Shortcut(Text(kDesktop) + u"Pad.lnk", u"c:\\%QuillpadHome%\\qp.exe"); }, HoldsFolder,
     Text(kDesktop) + u"Pad.lnk"},
    {"it bears the program's name and its target is gone",
     [](ShortcutExpansion& t) { t.Shortcut(Text(kDesktop) + u"Quillpad.lnk", u"c:\\gone\\qp.exe"); }, HoldsFolder,
     Text(kDesktop) + u"Quillpad.lnk"},
    {"its target is a shortcut taken earlier in the same pass",
     [](ShortcutExpansion& t) {
       // Two links in a chain. The first points into the program's folder and is taken for that;
       // the second points to the first link and not to a file of the program, so it fits only
       // once the first is held.
       t.Shortcut(Text(kDesktop) + u"Quillpad.lnk", Text(kFolder) + u"qp.exe");
       t.Shortcut(Text(kDesktop) + u"links\\to the quillpad link.lnk", Text(kDesktop) + u"Quillpad.lnk");
     },
     HoldsFolder, Text(kDesktop) + u"links\\to the quillpad link.lnk"},
    {"it has no target and names the program",
     [](ShortcutExpansion& t) { t.Shortcut(Text(kAnnMenu) + u"Quillpad Help.lnk", u""); }, HoldsFolder,
     Text(kAnnMenu) + u"Quillpad Help.lnk"},
    {"it is the twin of the program's own shortcut in another shortcut folder",
     [](ShortcutExpansion& t) {
       t.Shortcut(kAnnLink, Text(kFolder) + u"qp.exe");
       t.Shortcut(kBobLink, Text(kFolder) + u"qp.exe");
       // Handed out by the scan already, so the target's road passes it by.
       GLOB_AllShortcuts_DoneAD->Add(FastLowerCase(kBobLink));
     },
     HoldsFolderAndAnnsLink, kBobLink},
    {"its twin lies in a shortcut folder never listed",
     [](ShortcutExpansion& t) {
       t.Shortcut(kAnnLink, Text(kFolder) + u"qp.exe");
       // Written by hand instead of through Shortcut, which would also enter the link in
       // GLOB_AllShortcuts. Here only its folder is known, so the twin has to be found on the disk
       // from Ann's link.
       t.Machine().fs.AddFolder(kBobMenu);
       platform::ShellLinkInfo info;
       info.target = Text(kFolder) + u"qp.exe";
       ASSERT_EQ(t.Machine().links.Write(kBobLink, info), platform::Status::Ok);
       GLOB_AllShortcutDirs->Add(Text(kBobMenu));
     },
     HoldsFolderAndAnnsLink, kBobLink},
};

class ShortcutRoads : public ShortcutExpansion, public testing::WithParamInterface<TRoadCase> {};

TEST_P(ShortcutRoads, TheProgramTakesTheShortcut) {
  const TRoadCase& c = GetParam();
  c.machine(*this);
  auto app = MakeApp(u"Quillpad", u"Brightloom");
  c.program(*app);
  // Guards the row itself: if the starting data already held the shortcut, the check after the
  // expansion would pass without proving anything.
  ASSERT_FALSE(Holds(app->Files(), c.expected)) << "held before the expansion";
  app->ExpandData();
  EXPECT_TRUE(Holds(app->Files(), c.expected)) << c.road;
}

// A case is named by its row, counted from 0, so a failure ending in /3 is the shortcut whose
// target is gone. A test name allows only letters, digits and underscores, which rules out the
// road texts; those appear in the failure message.
INSTANTIATE_TEST_SUITE_P(EveryRoad, ShortcutRoads, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<TRoadCase>& info) { return std::to_string(info.index); });

// The counterpart to the roads: a program of the same publisher folder, with one link to an
// existing file and one without target. Neither the shared brightloom folder nor the missing
// target may be enough to take them.
TEST_F(ShortcutExpansion, AnotherProgramsShortcutsStayTheirs) {
  Shortcut(Text(kDesktop) + u"Inkwell.lnk", u"c:\\program files\\brightloom\\inkwell\\ink.exe");
  Shortcut(Text(kAnnMenu) + u"Inkwell Help.lnk", u"");
  m.fs.AddFile(u"c:\\program files\\brightloom\\inkwell\\ink.exe", "MZ");
  auto app = MakeApp(u"Quillpad", u"Brightloom");
  app->AddData(kFolder, TPathType::ptDir, u"test", true);
  app->ExpandData();
  EXPECT_FALSE(Holds(app->Files(), Text(kDesktop) + u"Inkwell.lnk"));
  EXPECT_FALSE(Holds(app->Files(), Text(kAnnMenu) + u"Inkwell Help.lnk"));
}

}  // namespace
