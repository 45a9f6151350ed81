#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/registry/ClassRootKeyNames.h"
#include "engine/discovery/registry/ScanReadAhead.h"
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/DiscoveryFixture.h"
#include "engine/discovery/helpers/FolderContents.h"
#include "engine/discovery/helpers/FolderSizes.h"
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/discovery/helpers/VirtualBoxGuest.h"
#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/muicache/MuiCachePass.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/RegisterLifetimes.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/expansion/MachineShortcutIndex.h"
#include "engine/model/expansion/SafePathIndex.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/HeldContainers.h"
#include "engine/model/index/ListedItemOwners.h"
#include "engine/model/record/App.h"

namespace {

using FileHelpers = DiscoveryTest;

TEST_F(FileHelpers, ExecutablesDirectlyOrOneLevelDown) {
  m.fs.AddFile(u"C:\\A\\app.EXE", "x");
  m.fs.AddFile(u"C:\\B\\bin\\app.exe", "x");
  m.fs.AddFile(u"C:\\C\\bin\\x64\\app.exe", "x");
  m.fs.AddFile(u"C:\\D\\readme.txt", "x");
  m.fs.AddFile(u"C:\\D\\app.exe2", "x");
  struct Case {
    const char16_t* folder;
    bool none;
  } cases[] = {{u"C:\\A\\", false}, {u"C:\\B\\", false}, {u"C:\\C\\", true}, {u"C:\\D", true}, {u"C:\\Missing\\", true}};
  for (auto& c : cases) EXPECT_EQ(DirHasNoExe(c.folder), c.none) << testing::PrintToString(Text(c.folder));
}

TEST_F(FileHelpers, FilesDownToADepth) {
  m.fs.AddFile(u"C:\\T\\one\\two\\deep.dat", "x");
  m.fs.AddFile(u"C:\\T\\one\\near.txt", "x");
  m.fs.AddFolder(u"C:\\Empty\\sub");
  struct Case {
    const char16_t* folder;
    int32_t depth;
    const char16_t* mask;
    bool none;
  } cases[] = {
      {u"C:\\T\\", 0, u"*", true},        {u"C:\\T\\", 1, u"*", false},      {u"C:\\T\\", 1, u"*.dat", true},
      {u"C:\\T\\", 2, u"*.dat", false},   {u"C:\\Empty\\", 5, u"*", true},   {u"C:\\Missing\\", 2, u"*", true},
  };
  for (auto& c : cases)
    EXPECT_EQ(DirHasNoFiles(c.folder, c.depth, c.mask), c.none)
        << testing::PrintToString(Text(c.folder)) << " depth " << c.depth;
}

// "Can't tell" is never "empty": these answers decide whether a folder may be a leftover.
TEST_F(FileHelpers, AFolderThatCannotBeListedHasFiles) {
  m.fs.AddFolder(u"C:\\T\\one\\two");
  m.fs.AddFolder(u"C:\\U\\one");
  m.fs.DenyAccess(u"C:\\T\\one");
  EXPECT_FALSE(DirHasNoFiles(u"C:\\T\\", 2, u"*")) << "a subfolder denied";
  EXPECT_FALSE(DirHasNoFiles(u"C:\\T\\one\\", 0, u"*")) << "the folder itself denied";
  EXPECT_FALSE(DirHasNoExe(u"C:\\T\\")) << "a subfolder denied";
  EXPECT_FALSE(DirHasNoExe(u"C:\\T\\one\\")) << "the folder itself denied";
  EXPECT_TRUE(DirHasNoExe(u"C:\\U\\")) << "readable and empty";
  EXPECT_TRUE(DirHasNoFiles(u"C:\\U\\", 2, u"*"));

  m.fs.AddFile(u"C:\\V\\a.txt", "x");
  m.fs.BreakListing(u"C:\\V");
  EXPECT_FALSE(DirHasNoExe(u"C:\\V\\")) << "a listing that breaks off";
}

TEST_F(FileHelpers, FolderSizesCountFilesDownFourLevelsAndAreCached) {
  m.fs.AddFileOfSize(u"C:\\App\\a.bin", 1000);
  m.fs.AddFileOfSize(u"C:\\App\\one-byte", 1);
  m.fs.AddFileOfSize(u"C:\\App\\1\\b.bin", 200);
  m.fs.AddFileOfSize(u"C:\\App\\1\\2\\3\\4\\c.bin", 30);
  m.fs.AddFileOfSize(u"C:\\App\\1\\2\\3\\4\\5\\too-deep.bin", 4);
  EXPECT_EQ(GetDirSize(u"C:\\App", 5000), 1230u) << "files of 1 byte and below the fourth level do not count";
  EXPECT_EQ(GLOB_ProgressPath, u"C:\\App");
  m.fs.AddFileOfSize(u"C:\\App\\later.bin", 5000);
  EXPECT_EQ(GetDirSize(u"c:\\app\\", 5000), 1230u);
  EXPECT_EQ(GetDirSize(u"C:\\Missing", 5000), 0u);
  InstalledApps_ClearAll();
  EXPECT_EQ(GetDirSize(u"C:\\App", 5000), 6230u);
}

// A partial sum is never kept as the folder's size for the run: neither one
// cut short by the budget nor one whose listing failed, at any level.
TEST_F(FileHelpers, ACountCutShortIsNeverKept) {
  m.fs.AddFileOfSize(u"C:\\Slow\\a.bin", 1000);
  m.fs.AddFileOfSize(u"C:\\Slow\\sub\\b.bin", 200);
  EXPECT_EQ(GetDirSizeEx(u"C:\\Slow\\", 0, 4), 0);
  EXPECT_EQ(GetDirSizeEx(u"C:\\Slow\\", 5000, 4), 1200);

  m.fs.AddFileOfSize(u"C:\\Net\\a.bin", 1000);
  m.fs.AddFileOfSize(u"C:\\Net\\b.bin", 1000);
  m.fs.AddFileOfSize(u"C:\\Net\\share\\c.bin", 100);
  m.fs.AddFileOfSize(u"C:\\Net\\share\\d.bin", 100);
  m.fs.BreakListing(u"C:\\Net\\share");
  EXPECT_EQ(GetDirSizeEx(u"C:\\Net\\", 5000, 4), 2100) << "what the broken listing read";
  m.fs.AddFileOfSize(u"C:\\Net\\later.bin", 7);
  EXPECT_EQ(GetDirSizeEx(u"C:\\Net\\", 5000, 4), 2107) << "counted again";
  EXPECT_EQ(GetDirSizeEx(u"C:\\Net\\share\\", 5000, 4), 100);
}

// Junctions and symbolic links lead into other trees (a profile, a whole
// drive): a folder's size never counts what lies behind them.
TEST_F(FileHelpers, FolderSizesDoNotEnterLinks) {
  m.fs.AddFileOfSize(u"C:\\App\\a.bin", 1000);
  m.fs.AddFileOfSize(u"D:\\Elsewhere\\huge.bin", 900000);
  m.fs.AddJunction(u"C:\\App\\cache", u"D:\\Elsewhere");
  m.fs.AddSymbolicLink(u"C:\\App\\more", u"D:\\Elsewhere", true);
  m.fs.AddSymbolicLink(u"C:\\App\\big.bin", u"D:\\Elsewhere\\huge.bin", false);
  EXPECT_EQ(GetDirSize(u"C:\\App", 5000), 1000u);
}

TEST_F(FileHelpers, FileAndFolderSizesDoNotShareAnswers) {
  m.fs.AddFileOfSize(u"C:\\App\\a.bin", 1000);
  m.fs.AddFileOfSize(u"C:\\Big", uint64_t(1) << 63);
  EXPECT_EQ(GetFileSizeCached(u"C:\\App\\"), 0) << "a folder asked as a file";
  EXPECT_EQ(GetDirSize(u"C:\\App\\", 5000), 1000u) << "not poisoned by the file question";
  EXPECT_EQ(GetFileSizeCached(u"C:\\App\\"), 0);
  EXPECT_EQ(GetFileSizeCached(u"C:\\app\\A.BIN"), 1000);
  EXPECT_EQ(GetFileSizeCached(u"C:\\App\\missing"), 0);
  EXPECT_EQ(GetFileSizeCached(u"C:\\Big"), 0) << "a size that would be negative";
}

TEST_F(FileHelpers, VirtualBoxGuestByItsToolOrItsRunningProgram) {
  EXPECT_FALSE(IsVirtualBoxGuest());
  m.fs.AddFile(u"C:\\Program Files\\Oracle\\VirtualBox Guest Additions\\VBoxTray.exe", "x");
  EXPECT_FALSE(IsVirtualBoxGuest()) << "the first answer holds for the run";
  ForgetVirtualBoxAnswer();
  EXPECT_TRUE(IsVirtualBoxGuest());

  ForgetVirtualBoxAnswer();
  m.fs.Remove(u"C:\\Program Files\\Oracle\\VirtualBox Guest Additions\\VBoxTray.exe");
  GLOB_RunningExes->Add(u"d:\\tools\\vboxtray.exe");
  EXPECT_TRUE(IsVirtualBoxGuest());
  ForgetVirtualBoxAnswer();
  InstalledApps_ClearAll();
  EXPECT_FALSE(IsVirtualBoxGuest()) << "between scans the running programs are not known";
}

TEST_F(FileHelpers, TheVirtualBoxAnswerIsKeptAcrossScansAsRegistered) {
  // The scan's own entries take part whether or not an earlier test started a scan.
  InstalledApps_Scan_Init();
  m.fs.AddFile(u"C:\\Windows\\System32\\cmd.exe", "MZ");
  m.procs.onStart = [](const platform::StartRequest&, uint32_t) { return std::optional<uint32_t>(); };
  // Made first, so that the memos a program uses are in the register before it is filled.
  const std::shared_ptr<TApp> published = TApp::Create(u"Contoso Paint");
  std::vector<std::shared_ptr<TApp>> searched;  // alive while the register is checked
  register_lifetimes::ExpectEveryEntryFollowsItsLifetime([this, &published, &searched] {
    // The term prepared last; first, as the attribution starts the validation's log afresh.
    (void)FindApp_AddDataToAppIfExists_Entry(u"Contoso Paint", u"Contoso Paint",
                                             u"HKEY_CURRENT_USER\\Software\\Contoso\\", TPathType::ptRegKey,
                                             TDataType::dtAppName, u"test", false, true);
    // The words a received item teaches, kept while a program's items come in a row.
    m.fs.AddFile(u"C:\\Data\\Contoso-Cache\\index.log", "x");
    (void)FindApp_AddDataToAppIfExists_AddDataToFoundApp(*published, u"C:\\Data\\Contoso-Cache\\index.log",
                                                         TPathType::ptFile, u"test");
    register_lifetimes::FillEngineMaps();
    platform::Status status = platform::Status::Failed;
    GLOB_WmicJobProcess = m.procs.Start({u"C:\\Windows\\System32\\cmd.exe", u"cmd.exe", u""}, status);
    (void)IsVirtualBoxGuest();  // only the memo matters here
    m.reg.SetValue(platform::RegRoot::CurrentUser, u"Software\\Contoso\\Paint",
                   platform::RegValue::Sz(u"InstallDate", u"20240102"));
    (void)ReadRegData(u"HKEY_CURRENT_USER\\Software\\Contoso\\Paint", 5);  // the rooms its listings keep
    published->SetPublisherEx(u"Contoso Ltd", u"");  // the app model's publisher index
    (void)TApp::Create(u"Contoso Draw")->GetFuzzyNameSearchElems(false);  // the app model's fuzzy generation memos
    RegisterApp(*published);  // the program's registration memo
    (void)HasKnownAppName(u"Contoso Draw", true, false);                     // the app model's known-name searches
    (void)MachineShortcutIndex();  // the expansion's indexes of the scan's shortcuts and safe paths
    (void)SafePathIndex();
    searched.push_back(TApp::Create(u"Contoso Write"));
    (void)searched.back()->HasNameFuzzyMatchEx_Idx(u"contoso");  // the table of every program's name patterns
    ListedItemOwners().StartFiling();                     // the table of the programs that list an item
    RegisterHeldContainer(u"c:\\program files\\contoso\\", u"A");  // a container's further holders
    RegisterHeldContainer(u"c:\\program files\\contoso\\", u"B");
    FindApps_Registry_Classes_Generic();  // the content types kept for the MIME pass
    // The scan's one listing of the class root; the key goes again before the
    // next filling's generic pass could read it.
    m.reg.CreateKey(platform::RegRoot::ClassesRoot, u".contoso");
    (void)ClassRootKeyNames();
    m.reg.DeleteKey(platform::RegRoot::ClassesRoot, u".contoso");
    (void)StartScanReadAhead();  // the passes' reads, queued for the start step's wait
    InstalledApps_Init_AllPotentialSoftwareDirsSafe();  // the safe candidates' name verdicts
    GLOB_ScanRunning = true;  // the MuiCache pass's first reading, kept for its second
    FindApps_Registry_MuiCache_FirstRun();
    GLOB_ScanRunning = false;
  });
  ScanReadsAhead().Clear();
  GLOB_WmicJobProcess.reset();  // it belongs to this test's machine
  EXPECT_EQ(engine::FindContainer(u"VirtualBoxGuestMemo")->FLifetime, engine::ContainerLifetime::Kept);
}

TEST_F(FileHelpers, DataOwnedByAProgramOrUnderOne) {
  GLOB_AllAddedParentPaths->AddValue(u"c:\\program files\\app\\", u"1");
  GLOB_AllAddedParentPaths->AddValue(u"hkey_local_machine\\software\\app\\", u"1");
  GLOB_AddedData_ModelID->AddValue(u"Contoso.ContractApp_8wekyb3d8bbwe", u"1");
  GLOB_AddedData_AppxOnly->AddValue(u"AppXk0g4vb8gvt7b93tg50ybcy892pge6jmt", u"1");
  EXPECT_TRUE(IsDataAdded(u"C:\\Program Files\\App\\"));
  EXPECT_FALSE(IsDataAdded(u"C:\\Program Files\\App\\Data\\"));
  EXPECT_TRUE(IsPathOrParentAdded(u"C:\\Program Files\\App\\Data\\x.dat"));
  EXPECT_TRUE(IsPathOrParentAdded(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\App\\Settings\\"));
  EXPECT_FALSE(IsPathOrParentAdded(u"C:\\Program Files\\Other\\x.dat"));
  EXPECT_EQ(GLOB_ProgressPath, u"C:\\Program Files\\");
  EXPECT_TRUE(IsDataAdded(u"contoso.contractapp_8wekyb3d8bbwe"));
  EXPECT_TRUE(IsDataAdded(u"AppXk0g4vb8gvt7b93tg50ybcy892pge6jmt"));
  EXPECT_FALSE(IsDataAdded(u"Contoso.OtherApp_8wekyb3d8bbwe"));
  EXPECT_FALSE(IsDataAdded(u"plain words"));
}

}  // namespace
