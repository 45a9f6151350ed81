// The scan on the real machine under Wine: the inventory jobs run the
// stand-in tools placed at the system tools' paths, a whole scan runs in every
// mode and lists the recorded Store packages with the traces of
// fixtures/store.reg, and the context tables hold the prefix's profiles,
// shortcuts and PATH.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/discovery/JobFixtures.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/jobs/JobFiles.h"
#include "engine/discovery/context/ContextListing.h"
#include "engine/discovery/jobs/Launchers.h"
#include "engine/discovery/jobs/ProductList.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"
#include "support/EngineStart.h"
#include "platform/fake/ShellLinkFormat.h"

using namespace platform;

namespace {

// Drives the discovery code against the real machine behind Current(), so the tests share
// process-wide state: the GLOB_ tables, the scan mode, the job folder and files on disk. The job
// tests follow one path: a start function launches a tool that writes its list in the background,
// the test polls until the list is complete, and a load function then reads it. The planted-list
// test skips the start and points the job's global at a file name itself. Setup and teardown reset
// the mode and call InstalledApps_ClearAll, while files and environment changes are left to the
// test that made them.
class ScanOnWindows : public testing::Test {
 protected:
  void SetUp() override {
    // The whole scan's passes create programs.
    StartEngineAsTheProgramDoes();
    // Clearing here as well as in TearDown keeps programs left by another suite in the same
    // process out of the first test.
    InstalledApps_ClearAll();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override {
    GLOB_ScanMode = TScanMode::smNormal;
    InstalledApps_ClearAll();
  }
  // Waits up to 20 s for a job's file to hold `size` bytes.
  // What a stand-in tool recorded of its starts (UTF-16 lines).
  static Text RecordedStarts(const Text& log) {
    // Polls at most 100 times, 50 ms apart, so about 5 s. The first successful read ends the wait,
    // whatever its length, because the caller doesn't know how much a tool logs.
    std::string bytes;
    for (int round = 0; round < 100 && Current().files().ReadFileBytes(log, bytes) != Status::Ok; ++round)
      Current().clock().Sleep(50);
    // Two bytes make one UTF-16 unit, so 10 bytes give 5 units and an odd last byte is dropped.
    // The callers search inside the text rather than compare it whole.
    return Text(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  }
  // On Windows wchar_t is 16 bits wide like char16_t, so the pointer can be reinterpreted without
  // a copy. It is valid only while the Text lives; a temporary lasts until the end of the call it
  // is passed to.
  static const wchar_t* W(const Text& t) { return reinterpret_cast<const wchar_t*>(t.c_str()); }
  // Returns the last read even when time runs out, so the caller must still compare the content.
  // Clearing the buffer each round keeps an earlier partial read from surviving a failed one, and
  // a file longer than expected ends the wait too, to fail in the comparison.
  static std::string WaitForFile(TextView path, size_t size) {
    std::string bytes;
    for (int round = 0; round < 400; ++round) {
      bytes.clear();
      if (Current().files().ReadFileBytes(path, bytes) == Status::Ok && bytes.size() >= size) break;
      Current().clock().Sleep(50);
    }
    return bytes;
  }
};

TEST_F(ScanOnWindows, InventoryJobsRunTheToolsAtTheirSystemPathsIntoTheAdminOnlyFolder) {
  ASSERT_TRUE(IsUserAdmin()) << "the prefix's user is an administrator";
  const Text jobs = JobFilePath(u"");
  ASSERT_FALSE(jobs.empty());
  std::u16string programData;
  ASSERT_EQ(Current().knownFolders().Path(KnownFolder::ProgramData, programData), Status::Ok);
  EXPECT_EQ(FastLowerCase(jobs), FastLowerCase(programData + u"\\Sweepnova Scripts\\Jobs\\"));
  // The job folder's path ends in a backslash, which is cut off for the check. The ASSERT on an
  // empty path above keeps size() - 1 from wrapping round.
  EXPECT_EQ(Current().protectedFolders().Verify(jobs.substr(0, jobs.size() - 1)), Status::Ok);
  const Text system = SystemProgramPath(u"");
  const Text wmicLog = system + u"wbem\\wmic-starts.txt", powerShellLog = system + u"WindowsPowerShell\\v1.0\\powershell-starts.txt";
  // Logs of an earlier run must go first, or RecordedStarts would return them at once instead of
  // waiting for this run's.
  DeleteFileW(W(wmicLog));
  DeleteFileW(W(powerShellLog));
  // A list planted in the user's temp folder is never read.
  const Text temp = UsableTempVarFolder(u"temp");
  ASSERT_FALSE(temp.empty());
  // This is the same file name that the job folder's own copy has further down, so the two differ
  // in their folder alone.
  const Text planted = temp + u"Sweepnova_can_delete_x2_last.tmp";
  // The planted list has a header and a row in columns, so its program's absence later points to
  // the list being ignored rather than to an empty file.
  ASSERT_EQ(Current().files().WriteFileBytes(
                planted, "InstallDate  InstallLocation  Name     Vendor  Version\r\n20240101     C:\\Evil\\        Planted  Evil    6.6\r\n"),
            Status::Ok);

  InstalledApps_DeleteOldTempFiles();
  const std::string products = JobFixtureBytes("wmic-product.txt");
  FindApps_From_WMIC_Start();
  ASSERT_FALSE(GLOB_WmicJobFile.empty());
  EXPECT_EQ(FastLowerCase(GLOB_WmicJobFile.substr(0, jobs.size())), FastLowerCase(jobs));
  EXPECT_EQ(WaitForFile(GLOB_WmicJobFile, products.size()), products);
  // A complete file doesn't prove that the process has ended, so the job gets up to 200 rounds of
  // 50 ms, 10 s, before its list is loaded.
  for (int round = 0; round < 200 && !WmicJobEnded(); ++round) Current().clock().Sleep(50);
  FindApps_From_WMIC_LoadData();
  Text location;
  // The table is asked with the lower-cased program name, while the location keeps its own case.
  EXPECT_TRUE(GLOB_WMIC_DATA_AppnameToLocation->TryGetValue(u"vendor editor 2.1", location));
  EXPECT_EQ(location, u"C:\\Program Files\\Vendor Editor\\");
  EXPECT_FALSE(GLOB_WMIC_DATA_AppnameToLocation->TryGetValue(u"planted", location)) << "TEMP's list is ignored";
  std::string copy;
  EXPECT_EQ(Current().files().ReadFileBytes(jobs + u"Sweepnova_can_delete_x2_last.tmp", copy), Status::Ok);
  EXPECT_EQ(copy, products) << "the copy lies beside the job's list";
  // Fails only if the global still names an existing file without "_last" in its name. An emptied
  // global is replaced by "x" for the lookup, and a global that now names the kept copy is
  // accepted.
  EXPECT_FALSE(Current().files().FileExists(GLOB_WmicJobFile.empty() ? u"x" : GLOB_WmicJobFile) &&
               GLOB_WmicJobFile.find(u"_last") == Text::npos)
      << "the fresh list is deleted once read";

  const std::string packages = JobFixtureBytes("appx-list.txt");
  FindApps_From_AppX_Start();
  ASSERT_FALSE(GLOB_AppxJobFile.empty());
  EXPECT_EQ(FastLowerCase(GLOB_AppxJobFile.substr(0, jobs.size())), FastLowerCase(jobs));
  EXPECT_EQ(WaitForFile(GLOB_AppxJobFile, packages.size()), packages);
  // The package list has been written but not loaded, which makes it a left-over file for this
  // cleanup. The planted file must survive the same call.
  InstalledApps_DeleteOldTempFiles();
  EXPECT_FALSE(Current().files().FileExists(GLOB_AppxJobFile)) << "left-over job files go at the next start";
  EXPECT_TRUE(Current().files().FileExists(planted)) << "nothing in TEMP is touched";
  DeleteFileW(W(planted));

  // The stand-in tools recorded what they were started with.
  const Text wmicStarts = RecordedStarts(wmicLog), powerShellStarts = RecordedStarts(powerShellLog);
  EXPECT_NE(wmicStarts.find(u" product get InstallDate, InstallLocation, Name, Vendor, Version"), Text::npos)
      << testing::PrintToString(wmicStarts);
  // Both sides are lower-cased because the command contains the job file's path, whose case isn't
  // what is being tested.
  EXPECT_NE(FastLowerCase(powerShellStarts)
                .find(FastLowerCase(u" -NoLogo -NoProfile -NonInteractive Get-AppxPackage -AllUsers | Out-File '" +
                                    GLOB_AppxJobFile + u"'")),
            Text::npos)
      << testing::PrintToString(powerShellStarts);
}

// The scan's program whose removal command names the package.
TApp* ProgramRemoving(TextView package) {
  // The whole removal command is compared, so a package whose name merely contains this one
  // doesn't match. The returned pointer still belongs to GLOB_AppList and dies with its entry
  // there.
  const Text command = u"Get-AppxPackage -all '" + Text(package) + u"' | Remove-AppxPackage -AllUsers";
  for (auto& [id, app] : *GLOB_AppList)
    if (app && app->AppxUninst() == command) return app.get();
  return nullptr;
}

TEST_F(ScanOnWindows, AScanListsTheRecordedPackagesAsStoreProgramsWithTheirTraces) {
  ASSERT_TRUE(IsUserAdmin()) << "the prefix's user is an administrator";
  // One job's list read once leaves the "_last" copy, so the scan below lists
  // the packages whether or not its own job has written its list in time.
  InstalledApps_DeleteOldTempFiles();
  const std::string packages = JobFixtureBytes("appx-list.txt");
  FindApps_From_AppX_Start();
  ASSERT_FALSE(GLOB_AppxJobFile.empty());
  // The name is copied because the load step may change the global, and the test still has to
  // check that this very file is gone.
  const Text jobFile = GLOB_AppxJobFile;
  ASSERT_EQ(WaitForFile(jobFile, packages.size()), packages);
  FindApps_From_AppX(true);
  EXPECT_FALSE(Current().files().FileExists(jobFile));
  EXPECT_TRUE(Current().files().FileExists(JobFilePath(StoreListLastName)));

  // The packages' folders, so that the finish step sees installed programs, not leftovers.
  for (TextView folder : {u"Vendor.Editor_2.1.5.0_x64__abcdefghijk12", u"Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty",
                          u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c"}) {
    const std::wstring path = L"C:\\Program Files\\WindowsApps\\" + std::wstring(folder.begin(), folder.end());
    // CreateDirectoryW makes one level at a time, so the parent comes first. Results are ignored
    // since the folders may remain from an earlier run.
    CreateDirectoryW(L"C:\\Program Files\\WindowsApps", nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
    CopyFileW(L"C:\\windows\\notepad.exe", (path + L"\\app.exe").c_str(), FALSE);
  }
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  for (TextView package : {u"Vendor.Editor", u"Contoso.PhotoStudio", u"Tailspin.ToyBox"}) {
    TApp* app = ProgramRemoving(package);
    ASSERT_NE(app, nullptr) << TextToUtf8(package);
    EXPECT_EQ(app->AppType(), TAppType::appAppx) << TextToUtf8(package);
  }
  // These three names must yield no program with a package removal command.
  for (TextView package : {u"Fabrikam.NotesLite", u"Litware.Reader", u"Northwind.Traders"})
    EXPECT_EQ(ProgramRemoving(package), nullptr) << TextToUtf8(package);
  TApp* photo = ProgramRemoving(u"Contoso.PhotoStudio");
  ASSERT_NE(photo, nullptr);
  EXPECT_TRUE(photo->HasData(
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\InstallService\\State\\CategoryCache\\ : 9NBLGGH4R32N",
      0));
  // Searched by name instead of by command, because this program comes from a Store class and not
  // from the package list.
  bool sketch = false;
  for (auto& [id, app] : *GLOB_AppList)
    sketch = sketch || (app && FastContainsText(u"Sketchwise", app->Name()));
  EXPECT_TRUE(sketch) << "made from its Store class";
}

TEST_F(ScanOnWindows, AStoreListPlantedInTheUsersTempFolderIsIgnored) {
  const Text temp = UsableTempVarFolder(u"temp");
  ASSERT_FALSE(temp.empty());
  ASSERT_EQ(Current().files().WriteFileBytes(temp + Text(StoreListLastName), JobFixtureBytes("appx-list.txt")),
            Status::Ok);
  (void)RemoveJobFile(JobFilePath(StoreListLastName));
  // The job folder's own copy must be gone, or programs could come from there and the empty list
  // below would prove nothing about the temp folder.
  ASSERT_FALSE(Current().files().FileExists(JobFilePath(StoreListLastName)));
  GLOB_AppList->clear();  // an earlier scan's programs
  // Sets the global by hand instead of starting a job, so the load step has a job file name but no
  // list from a tool.
  GLOB_AppxJobFile = JobFilePath(u"Sweepnova_can_delete_x1_1.tmp");  // the job left no list
  ASSERT_FALSE(GLOB_AppxJobFile.empty());
  FindApps_From_AppX(true);
  EXPECT_TRUE(GLOB_AppList->empty());
  DeleteFileW(W(temp + Text(StoreListLastName)));
}

TEST_F(ScanOnWindows, AWholeScanRunsInEveryMode) {
  // The fixture isn't reset between rounds, so each later mode scans on top of what the previous
  // scan left behind.
  for (TScanMode mode : {TScanMode::smNormal, TScanMode::smFast, TScanMode::smFaster, TScanMode::smInstant}) {
    SCOPED_TRACE(int(mode));
    EXPECT_NO_THROW(Main_InstalledApps_GenerateList(mode));
    EXPECT_FALSE(GLOB_ScanRunning);
    EXPECT_EQ(GLOB_ScanMode, mode);
    EXPECT_TRUE(GLOB_RunningExes->Empty()) << "emptied by the finish step";
  }
}

TEST_F(ScanOnWindows, ContextTablesHoldThePrefixsProfilesShortcutsAndPath) {
  std::u16string profile;
  ASSERT_EQ(Current().knownFolders().Path(KnownFolder::Profile, profile), Status::Ok);
  const Text desktop = profile + u"\\Desktop";
  CreateDirectoryW(reinterpret_cast<const wchar_t*>(desktop.c_str()), nullptr);
  const Text link = desktop + u"\\Sweepnova Scan Child.lnk";
  Environment& env = Current().environment();
  const std::optional<std::string> bytes = WriteShellLinkBytes(
      {u"C:\\SweepnovaSeam\\ContractChild.exe", u"", u""}, [&](std::u16string_view t) { return env.TextToAnsi(t); });
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(Current().files().WriteFileBytes(link, *bytes), Status::Ok);
  // 32767 characters is the Windows limit for an environment variable. When the value fits, the
  // call returns its length without the terminator, and resize cuts the buffer to that.
  std::wstring path(32767, L'\0');
  path.resize(GetEnvironmentVariableW(L"PATH", path.data(), DWORD(path.size())));
  const std::wstring extended = path + L";C:\\SweepnovaScan\\bin";
  // PATH belongs to the whole test process. It must be extended before the tables are built, and
  // no ASSERT stands between here and the restore, since a failing one would leave the test early
  // with PATH still changed.
  SetEnvironmentVariableW(L"PATH", extended.c_str());

  InstalledApps_Init_AllUserDirs();
  InstalledApps_Init_AllShortcuts();
  InstalledApps_Init_Path();
  SetEnvironmentVariableW(L"PATH", path.c_str());
  DeleteFileW(reinterpret_cast<const wchar_t*>(link.c_str()));

  EXPECT_GE(GLOB_AllUserDirs->IndexOf(profile + u"\\"), 0) << testing::PrintToString(GLOB_AllUserDirs->GetText());
  EXPECT_FALSE(GLOB_AllUserAppDataDirs->Empty());
  Text target;
  // The table is keyed by the link's lower-cased path, and the target read from the link comes
  // back lower-cased too.
  EXPECT_TRUE(GLOB_AllShortcuts->TryGetValue(FastLowerCase(link), target));
  EXPECT_EQ(target, u"c:\\sweepnovaseam\\contractchild.exe");
  EXPECT_GE(GLOB_PathVarDirs->IndexOf(u"C:\\SweepnovaScan\\bin"), 0)
      << testing::PrintToString(GLOB_PathVarDirs->GetText());
}

}  // namespace
#endif
