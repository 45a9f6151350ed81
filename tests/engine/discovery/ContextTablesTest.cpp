/*
 * Checks the steps that fill the scan's global tables of profiles, shortcuts, PATH and temp
 * folders, package folders, program folders and registry names. The fixture builds a small fake
 * Windows machine, each test runs one or more InstalledApps_Init steps on it, and the results are
 * read back from the GLOB_ lists and maps. Those tables are shared state, and later steps build on
 * earlier ones, so most tests run the profile step first. A test that runs a step twice empties
 * the lists it wants to judge in between, unless the repeat itself is the point.
 */
#include <algorithm>

#include "engine/discovery/DiscoveryFixture.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/paths/FolderReadAhead.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "support/TickingMachine.h"

using namespace platform;

namespace {

// Two profiles (the first without "AppData\Locallow"), a second drive, shortcuts,
// PATH entries, temp contents, package folders and a running program.
class ContextTables : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    // "Backup Programs" and "Games" each hold one subfolder, so the main folder test can tell a
    // name that is turned down from one that is accepted.
    for (auto folder : {u"C:\\Users\\Alice\\AppData\\Local", u"C:\\Users\\Alice\\AppData\\Roaming",
                        u"C:\\Users\\Bob\\AppData\\Local", u"C:\\Users\\Bob\\AppData\\Locallow",
                        u"C:\\Users\\Bob\\AppData\\Roaming", u"C:\\Users\\Bob\\AppData\\Local\\Microsoft\\Office",
                        u"C:\\Windows\\System32", u"C:\\Backup Programs\\Old", u"C:\\Games\\Chess"})
      m.fs.AddFolder(folder);
    // Link also creates the folder around the shortcut, so Alice gets a Desktop here while Bob
    // gets none. The read-ahead test depends on that: Bob's Desktop has to appear only after the
    // listings were read.
    Link(u"C:\\Users\\Alice\\Desktop\\Tool.lnk", u"C:\\Program Files\\Tool\\tool.exe");
    Link(u"C:\\Users\\Bob\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Viewer.lnk",
         u"D:\\Apps\\Viewer\\viewer.exe");
    // This link leads to a web address and not to a file, so it must appear among the shortcuts
    // with an empty target and add nothing to the reverse map.
    m.fs.AddFile(u"C:\\Users\\Alice\\Desktop\\Site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
    m.fs.AddFile(u"C:\\Program Files\\Tool\\tool.exe", "MZ");
    m.fs.AddFile(u"C:\\Program Files\\Tool\\bin\\helper.exe", "MZ");
    m.fs.AddFile(u"D:\\Apps\\Viewer\\viewer.exe", "MZ");
    m.fs.AddFile(u"D:\\Portable Tools\\Notes\\notes.exe", "MZ");
    m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\setup.log", "log");
    m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\Vendor\\Cache\\data.bin", "x");
    // A marker for the temp test: if a variable set to the drive root were taken as a temp folder,
    // this file would turn up among the temp items.
    m.fs.AddFile(u"C:\\RootFile.txt", "a file at the drive root");
    m.fs.AddFolder(u"C:\\Program Files\\WindowsApps\\Vendor.Editor_1.0.0.0_x64__abcdefghijk");
    m.fs.AddFolder(u"C:\\Program Files\\WindowsApps\\Microsoft.Paint_1.0.0.0_x64__8wekyb3d8bbwe");
    m.fs.AddFolder(u"C:\\Program Files\\WindowsApps\\Other.Store_1.0.0.0_x64__8wekyb3d8bbwe");
    m.fs.AddFolder(u"C:\\Program Files\\Common Files\\VendorShared\\Plugins");
    m.fs.AddFolder(u"C:\\Program Files (x86)\\Common Files\\Microsoft Shared\\Ink");
    m.reg.CreateKey(RegRoot::Users, u".DEFAULT\\Software");
    m.reg.CreateKey(RegRoot::Users, u"S-1-5-21-1001\\Software");
    // Four kinds of entry in one value: a variable to expand, the system folder, a text too short
    // to be a folder, and a path that already ends in a backslash.
    m.env.Set(u"path", u"%ProgramFiles%\\Tool\\bin;C:\\Windows\\System32;abc;D:\\Apps\\Viewer\\");
    m.env.Set(u"TEMP", u"C:\\Users\\Bob\\AppData\\Local\\Temp");
    // The viewer runs from the second drive and makes its parent folder a program folder;
    // svchost.exe runs as well, but must not do the same for the Windows folder.
    m.procs.Add({0, 0, u"D:\\Apps\\Viewer\\viewer.exe"});
    m.procs.Add({0, 0, u"C:\\Windows\\System32\\svchost.exe"});
    GLOB_ScanMode = TScanMode::smNormal;
    // The scan's start step empties these; the container clear-up does not.
    GLOB_TempDirs->Clear();
    GLOB_TempItems->Clear();
  }
  // The mode is a global that outlives the test, so it is set back here, where it also happens
  // after a failed ASSERT has ended a test early.
  void TearDown() override {
    GLOB_ScanMode = TScanMode::smNormal;
    DiscoveryTest::TearDown();
  }
  // The folder is everything before the last backslash: "C:\Users\Alice\Desktop\Tool.lnk" gives
  // "C:\Users\Alice\Desktop". The path must therefore contain one. A failed ASSERT_EQ leaves only
  // this helper; the calling test records the failure and goes on.
  void Link(std::u16string_view path, std::u16string_view target) {
    m.fs.AddFolder(Text(path.substr(0, path.rfind(u'\\'))));
    ASSERT_EQ(m.links.Write(path, {Text(target), u"", u""}), Status::Ok);
  }
  static std::vector<Text> Of(const TStringList& list) { return list.Strings(); }
  static bool Has(const TStringList& list, TextView text) { return list.IndexOf(text) >= 0; }
  // Walks the list and compares with FastSameText, so the answer does not depend on how the list's
  // own IndexOf treats case.
  static bool HasAnyCase(const TStringList& list, TextView text) {
    return std::any_of(list.begin(), list.end(), [text](const Text& item) { return FastSameText(item, text); });
  }
};

TEST_F(ContextTables, ProfilesAndUserRoots) {
  InstalledApps_Init_AllUserDirs();
  EXPECT_EQ(Of(*GLOB_AllUserDirs), (std::vector<Text>{u"c:\\users\\Alice\\", u"c:\\users\\Bob\\"}));
  EXPECT_EQ(Of(*GLOB_AllUserNames), (std::vector<Text>{u"alice", u"bob"}));
  EXPECT_EQ(Of(*GLOB_AllUserAppDataDirs),
            (std::vector<Text>{u"c:\\users\\Alice\\AppData\\Local\\", u"c:\\users\\Alice\\AppData\\Roaming\\",
                               u"c:\\users\\Bob\\AppData\\Local\\", u"c:\\users\\Bob\\AppData\\Locallow\\",
                               u"c:\\users\\Bob\\AppData\\Roaming\\"}))
      << "Alice has no Locallow folder";
  InstalledApps_Init_AllUserRootkeys();
  // HKEY_USERS has no entry of its own; it is represented by one entry for each of the two subkeys
  // made in SetUp.
  EXPECT_EQ(Of(*GLOB_AllUserRootKeys),
            (std::vector<Text>{u"hkey_classes_root", u"hkey_current_user", u"hkey_local_machine",
                               u"hkey_users\\.DEFAULT", u"hkey_users\\S-1-5-21-1001"}));
}

TEST_F(ContextTables, PackageFoldersLeaveOutTheSystemsOwn) {
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_PackageDirs();
  // The list of names keeps all three packages in lower case. The folder list below drops the two
  // whose names end in "8wekyb3d8bbwe", including Other.Store, so a name that does not start with
  // "Microsoft" is not enough to be kept.
  EXPECT_EQ(Of(*GLOB_WindowsAppsDirNames),
            (std::vector<Text>{u"microsoft.paint_1.0.0.0_x64__8wekyb3d8bbwe", u"other.store_1.0.0.0_x64__8wekyb3d8bbwe",
                               u"vendor.editor_1.0.0.0_x64__abcdefghijk"}));
  // A vendor's folder under Common Files is listed together with its subfolder, while "Microsoft
  // Shared" from the x86 side is missing. The exact comparison would also catch an extra entry.
  EXPECT_EQ(Of(*GLOB_PackageDirs),
            (std::vector<Text>{u"c:\\program files\\common files\\vendorshared\\",
                               u"c:\\program files\\common files\\vendorshared\\plugins\\",
                               u"c:\\program files\\windowsapps\\vendor.editor_1.0.0.0_x64__abcdefghijk\\"}));
  EXPECT_TRUE(GLOB_AllPackageDirSubDirsAD->Exists(u"vendorshared"));
}

TEST_F(ContextTables, DangerousFoldersInEveryFormALookUpUses) {
  InstalledApps_Init_DangerousDirs();
  EXPECT_FALSE(GLOB_AllUserDirs->Empty()) << "the profiles are read first when missing";
  // Folders are looked up with and without the closing backslash, and a file path works too. The
  // "x" forms match although no profile has that name, so the table also holds paths that do not
  // come from the two real profiles.
  for (auto form : {u"c:\\users\\bob\\appdata\\local\\", u"c:\\users\\bob\\appdata\\local",
                    u"c:\\users\\x\\appdata\\local\\", u"c:\\users\\x\\appdata\\local",
                    u"c:\\users\\bob\\appdata\\local\\microsoft\\office\\", u"c:\\users\\bob\\ntuser.dat",
                    u"c:\\program files (x86)\\windows nt\\", u"c:\\program files\\windows nt",
                    u"c:\\program files\\common files\\microsoft shared\\ink\\"})
    EXPECT_TRUE(GLOB_DangerousData->Exists(form)) << testing::PrintToString(Text(form));
  // An ordinary program folder must stay out; a table that answered yes to everything would pass
  // the loop above.
  EXPECT_FALSE(GLOB_DangerousData->Exists(u"c:\\program files\\tool\\"));
  const int32_t count = GLOB_DangerousData->Count();
  InstalledApps_Init_DangerousDirs();
  EXPECT_EQ(GLOB_DangerousData->Count(), count) << "built once per scan";
}

TEST_F(ContextTables, ShortcutsWithTheirTargets) {
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllShortcuts();
  EXPECT_EQ(Of(*GLOB_AllShortcutDirs),
            (std::vector<Text>{u"c:\\users\\Alice\\Desktop\\",
                               u"c:\\users\\Bob\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\"}));
  Text target;
  ASSERT_TRUE(GLOB_AllShortcuts->TryGetValue(u"c:\\users\\alice\\desktop\\tool.lnk", target));
  EXPECT_EQ(target, u"c:\\program files\\tool\\tool.exe");
  ASSERT_TRUE(GLOB_AllShortcuts->TryGetValue(u"c:\\users\\alice\\desktop\\site.url", target));
  EXPECT_EQ(target, u"") << "a link without a target maps to nothing";
  // Three links were read but only two have a target, so the web link is missing from the reverse
  // map.
  EXPECT_EQ(GLOB_AllShortcutsRev->Count(), 2);
  Text file;
  // This map is keyed by the link's file name in lower case without its extension, so "Viewer.lnk"
  // is found as "viewer" and gives the full path of the link.
  ASSERT_TRUE(GLOB_AllShortcuts2->TryGetValue(u"viewer", file));
  EXPECT_EQ(file, u"c:\\users\\Bob\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Viewer.lnk");
}

// Without the "All Users" junction (a Wine prefix) the all-users Start menu is
// reached under ProgramData; with it, through the junction only, never twice.
// A program's own folder in the menu is listed with the menu.
TEST_F(ContextTables, AllUsersStartMenu) {
  const Text menu = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";
  Link(menu + u"Tool.lnk", u"C:\\Program Files\\Tool\\tool.exe");
  Link(menu + u"Vendor Editor\\Editor.lnk", u"C:\\Program Files\\Vendor\\Editor\\editor.exe");
  Link(u"C:\\Users\\Bob\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Viewer\\Viewer Help.lnk",
       u"D:\\Apps\\Viewer\\help.exe");
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllShortcuts();
  Text target;
  ASSERT_TRUE(GLOB_AllShortcuts->TryGetValue(u"c:\\programdata\\microsoft\\windows\\start menu\\programs\\tool.lnk", target));
  EXPECT_EQ(target, u"c:\\program files\\tool\\tool.exe");
  EXPECT_TRUE(Has(*GLOB_AllShortcutDirs, menu));
  for (TextView link : {u"c:\\programdata\\microsoft\\windows\\start menu\\programs\\vendor editor\\editor.lnk",
                        u"c:\\users\\bob\\appdata\\roaming\\microsoft\\windows\\start menu\\programs\\viewer\\viewer help.lnk"})
    EXPECT_TRUE(GLOB_AllShortcuts->TryGetValue(link, target)) << TextToUtf8(link);

  // The first run put the ProgramData menu into the folder list. Without this clearing, a leftover
  // entry could fail the last check even if the second run never added it. The map of links is not
  // cleared here, so only the folders are judged.
  for (TStringList* list : {GLOB_AllUserDirs, GLOB_AllUserAppDataDirs, GLOB_AllShortcutDirs, GLOB_AllShortcutFiles})
    list->Clear();
  // A plain folder at the junction's path is enough for the fake machine: "All Users" then counts
  // as a profile, and the menu is reached through it.
  m.fs.AddFolder(u"C:\\Users\\All Users\\Microsoft\\Windows\\Start Menu\\Programs");
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllShortcuts();
  for (const Text& dir : GLOB_AllShortcutDirs->Strings())
    EXPECT_FALSE(FastStartsText(u"c:\\programdata\\", dir)) << TextToUtf8(dir) << ": the junction's profile stands for it";
}

// Every listing the shortcut step makes is read ahead, from the profiles as
// they are while the scan waits: links added since are not seen, except in a
// folder that came since, which was not read. A second run reads the disk.
TEST_F(ContextTables, TheShortcutStepTakesTheListingsReadAheadOnce) {
  const Text menu = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";
  Link(menu + u"Vendor Editor\\Editor.lnk", u"C:\\Program Files\\Vendor\\Editor\\editor.exe");
  Link(u"C:\\Users\\Bob\\AppData\\Roaming\\Microsoft\\Windows\\SendTo\\Mail.lnk", u"C:\\Mail\\mail.exe");
  TFolderReadAhead reads;
  QueueShortcutListings(reads);
  // 0 - 1ULL wraps round to the largest 64-bit value, a deadline that is never reached, so one
  // call reads the whole queue. The false result means that nothing is left to read.
  EXPECT_FALSE(reads.ReadUntil(0 - 1ULL));
  // Four of these links land in folders already read. "Later Folder" is new, but it could only be
  // found through the menu's listing, which was read before it existed, so its link stays unseen
  // as well. Bob's Desktop below differs: it has no earlier listing to be answered from, so the
  // disk is read.
  const std::vector<Text> later = {u"C:\\Users\\Alice\\Desktop\\Later.lnk", menu + u"Later.url",
                                   menu + u"Vendor Editor\\Later.lnk", menu + u"Later Folder\\Later.lnk",
                                   u"C:\\Users\\Bob\\AppData\\Roaming\\Microsoft\\Windows\\SendTo\\Later.url"};
  for (const Text& link : later) Link(link, u"C:\\Later\\later.exe");
  Link(u"C:\\Users\\Bob\\Desktop\\Came Since.lnk", u"C:\\Later\\later.exe");

  // The steps reach the listings through a global pointer to a local object. It must be withdrawn
  // before the test returns, and before the second run, which is meant to see the disk.
  SetFolderReadAhead(&reads);
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllShortcuts();
  SetFolderReadAhead(nullptr);
  for (const Text& link : later) EXPECT_FALSE(HasAnyCase(*GLOB_AllShortcutFiles, link)) << TextToUtf8(link);
  for (TextView link : {u"c:\\programdata\\microsoft\\windows\\start menu\\programs\\vendor editor\\editor.lnk",
                        u"c:\\users\\bob\\appdata\\roaming\\microsoft\\windows\\sendto\\mail.lnk",
                        u"c:\\users\\bob\\desktop\\came since.lnk"})
    EXPECT_TRUE(HasAnyCase(*GLOB_AllShortcutFiles, link)) << TextToUtf8(link);

  // With the file list emptied, the later links can only come from the new run. The profiles are
  // still in place and need no second reading.
  GLOB_AllShortcutFiles->Clear();
  InstalledApps_Init_AllShortcuts();
  for (const Text& link : later) EXPECT_TRUE(HasAnyCase(*GLOB_AllShortcutFiles, link)) << TextToUtf8(link);
}

TEST_F(ContextTables, PathFoldersAndTheirParents) {
  InstalledApps_Init_Path();
  // Entries keep their order, their case and their ending as written: the first has no closing
  // backslash, the second has one.
  EXPECT_EQ(Of(*GLOB_PathVarDirs),
            (std::vector<Text>{u"C:\\Program Files\\Tool\\bin", u"D:\\Apps\\Viewer\\"}))
      << "variables expanded; a short entry and the system folder left out";
  EXPECT_TRUE(Has(*GLOB_PathVarParentDirs, u"C:\\Program Files\\Tool\\"));
  // The closing backslash of "D:\Apps\Viewer\" must not count as a level of its own, or the parent
  // would come out as the folder itself.
  EXPECT_TRUE(Has(*GLOB_PathVarParentDirs, u"D:\\Apps\\"));
  EXPECT_FALSE(Has(*GLOB_PathVarParentDirs, u"C:\\Windows\\"));
}

TEST_F(ContextTables, MainAndPortableFolders) {
  InstalledApps_Init_AllUserDirs();
  // The running programs must be known before the main folders are collected, since "d:\apps\" is
  // expected because of the running viewer. The portable step comes last, and its exact result
  // shows that the viewer's folder is not listed a second time as portable.
  InstalledApps_Init_RunningApps();
  InstalledApps_Init_GLOB_AllAppMainDirs();
  EXPECT_TRUE(Has(*GLOB_AllAppMainDirs, u"d:\\apps\\")) << "the running viewer's apps folder on the second drive";
  EXPECT_TRUE(Has(*GLOB_AllAppMainDirs, u"c:\\Games\\"));
  EXPECT_FALSE(Has(*GLOB_AllAppMainDirs, u"c:\\Backup Programs\\")) << "backup folders are no program folders";
  EXPECT_FALSE(Has(*GLOB_AllAppMainDirs, u"c:\\windows\\"));
  InstalledApps_Init_GLOB_AllPotPortableAppDirs();
  EXPECT_EQ(Of(*GLOB_AllPotPortableAppDirs), (std::vector<Text>{u"D:\\Portable Tools\\Notes\\"}));
}

TEST_F(ContextTables, TempFoldersSkipAnUnsetOrRootVariable) {
  m.env.Set(u"TMP", u"C:\\");
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_TempDirs();
  EXPECT_TRUE(Has(*GLOB_TempDirs, u"c:\\users\\bob\\appdata\\local\\temp\\"));
  EXPECT_FALSE(Has(*GLOB_TempDirs, u"c:\\")) << "a drive root is no temp folder";
  // A bare backslash is what an empty value becomes once a closing backslash is added to it.
  EXPECT_FALSE(Has(*GLOB_TempDirs, u"\\")) << "an unset variable is no folder";
  EXPECT_TRUE(Has(*GLOB_TempItems, u"C:\\Users\\Bob\\AppData\\Local\\Temp\\setup.log"));
  // A folder among the items ends in a backslash, a file does not. This one lies two levels below
  // the temp folder, so the listing goes deeper than its direct contents.
  EXPECT_TRUE(Has(*GLOB_TempItems, u"c:\\users\\bob\\appdata\\local\\temp\\vendor\\cache\\"));
  for (const Text& item : GLOB_TempItems->Strings()) EXPECT_EQ(item.find(u"RootFile"), Text::npos);
}

TEST_F(ContextTables, TempFolderLevelsAndItemsAreBounded) {
  // Listing is slow: each look at the clock finds a second gone, so the phases' budgets run out.
  testsupport::TickingMachine slow;
  slow.ticking.step = 1000;
  slow.env.Set(u"SystemRoot", u"C:\\Windows");
  slow.env.Set(u"TEMP", u"C:\\Users\\Bob\\AppData\\Local\\Temp");
  // This makes 40 folders with 20 subfolders each, 840 in all. A count under 300 therefore shows
  // that the walk stopped early, and a count above 0 that it had started.
  for (int32_t i = 0; i < 40; ++i)
    for (int32_t j = 0; j < 20; ++j)
      slow.fs.AddFolder(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\Folder" + IntToStr(i) + u"\\Sub" + IntToStr(j));
  {
    // The slow machine stands in for the fixture's only inside this block; the cap check
    // afterwards works on m again.
    platform::ScopedMachine scope(slow);
    InstalledApps_Init_TempDirs();
  }
  EXPECT_GT(GLOB_TempItems->Count(), 0);
  EXPECT_LT(GLOB_TempItems->Count(), 300) << "the folder levels stop with the budget, as the files do";

  // A temp folder holding more than the cap.
  GLOB_TempDirs->Clear();
  GLOB_TempItems->Clear();
  // The 100 files beyond the cap, on top of what SetUp put there, make sure the limit is passed,
  // so the count must equal the cap exactly.
  for (int32_t i = 0; i < kTempItemsCap + 100; ++i)
    m.fs.AddFileOfSize(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\f" + IntToStr(i) + u".tmp", 1);
  InstalledApps_Init_TempDirs();
  EXPECT_EQ(GLOB_TempItems->Count(), kTempItemsCap);
}

TEST_F(ContextTables, TempAndValueNameListsStayEmptyBelowNormal) {
  GLOB_ScanMode = TScanMode::smInstant;
  m.reg.SetValue(RegRoot::CurrentUser, u"SOFTWARE\\RegisteredApplications", RegValue::Sz(u"Vendor Editor", u"x"));
  InstalledApps_Init_TempDirs();
  // This call must leave no trace that would make the later one in normal mode skip its work, as
  // the same step is expected to fill the lists then.
  InstalledApps_Init_RegValueNameLists();
  EXPECT_TRUE(GLOB_TempDirs->Empty());
  EXPECT_TRUE(GLOB_TempItems->Empty());
  EXPECT_TRUE(GLOB_RegValueNames_Names->Empty());
  GLOB_ScanMode = TScanMode::smNormal;
  m.reg.SetValue(RegRoot::CurrentUser, u"SOFTWARE\\RegisteredApplications", RegValue::Sz(u"appx1234abcd", u"x"));
  m.reg.SetValue(RegRoot::CurrentUser, u"SOFTWARE\\RegisteredApplications", RegValue::Sz(u"Microsoft Edge", u"x"));
  InstalledApps_Init_RegValueNameLists();
  EXPECT_EQ(Of(*GLOB_RegValueNames_Appx),
            (std::vector<Text>{u"HKEY_CURRENT_USER\\SOFTWARE\\RegisteredApplications\\ : appx1234abcd"}));
  // Of the three values, the appx name went to its own list and "Microsoft Edge" to neither, which
  // leaves one. An entry is the key path, " : " and the value name, then "|||" before further
  // text.
  ASSERT_EQ(GLOB_RegValueNames_Names->Count(), 1);
  EXPECT_TRUE((*GLOB_RegValueNames_Names)[0].starts_with(
      u"HKEY_CURRENT_USER\\SOFTWARE\\RegisteredApplications\\ : Vendor Editor|||"));
}

TEST_F(ContextTables, UserDirFilesAndStoreKeys) {
  m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Roaming\\Vendor\\Editor\\settings.ini", "x");
  m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Roaming\\Vendor\\top.ini", "x");
  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllShortcuts();
  InstalledApps_Init_AllUserDirFiles();
  // The depth decides: settings.ini lies two folders below Roaming and is listed, top.ini lies one
  // folder below and is not.
  EXPECT_TRUE(Has(*GLOB_AllUserDirFiles, u"c:\\users\\bob\\appdata\\roaming\\vendor\\editor\\settings.ini"));
  EXPECT_FALSE(Has(*GLOB_AllUserDirFiles, u"c:\\users\\bob\\appdata\\roaming\\vendor\\top.ini"));

  m.reg.CreateKey(RegRoot::ClassesRoot, u"ActivatableClasses\\Package\\Vendor.Editor_1.0_x64__abc");
  m.reg.CreateKey(RegRoot::LocalMachine,
                  u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Appx\\PackageState\\S-1-5-21-1001\\Vendor.Editor_abc");
  InstalledApps_Init_GLOB_AppxStorageKeys();
  // Package keys are found at different depths: directly below "Package", but one level further
  // down below "PackageState", where the user's key comes between. That user key gets no entry
  // itself.
  EXPECT_EQ(Of(*GLOB_AppxStorageKeys),
            (std::vector<Text>{u"HKEY_CLASSES_ROOT\\ActivatableClasses\\Package\\Vendor.Editor_1.0_x64__abc\\",
                               u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Appx\\PackageState\\"
                               u"S-1-5-21-1001\\Vendor.Editor_abc\\"}));
}

}  // namespace
