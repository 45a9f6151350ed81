/*
 * Checks how the AppX and WMIC inventory jobs are launched, where their output files may live and
 * how the WMIC product list is read back, all against the fake files, processes, registry and
 * clock in m. A start function records its output path in a global, and the WMIC one also keeps
 * the process; FindApps_From_WMIC_LoadData later uses both to choose between the fresh list and
 * the last copy. Parsed products land in the GLOB_WMIC_DATA_ tables, looked up here by lower-case
 * product name. These globals outlive a test, so the fixture resets the job state, and
 * InstalledApps_ClearAll comes before a second load whose table contents are checked.
 */
#include "engine/discovery/DiscoveryFixture.h"
#include "engine/discovery/JobFixtures.h"
#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/jobs/JobFiles.h"
#include "engine/discovery/jobs/Launchers.h"
#include "engine/discovery/jobs/ProductList.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "platform/fake/FakeMessagePump.h"

using namespace platform;

namespace {

// A folder the user can write. Tests put look-alike job files here to show that they are neither
// read nor deleted.
constexpr std::u16string_view kTemp = u"C:\\Users\\Bob\\AppData\\Local\\Temp";
// Written without a trailing backslash; JobFile adds it, and JobFilePath(u"") returns the same
// folder with it.
constexpr std::u16string_view kJobs = u"C:\\ProgramData\\Sweepnova Scripts\\Jobs";
// Ends in a backslash because it is compared as it stands with the start directory of a request.
constexpr std::u16string_view kSystem = u"C:\\Windows\\System32\\";
constexpr std::u16string_view kPowerShell = u"C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe";
constexpr std::u16string_view kCmd = u"C:\\Windows\\System32\\cmd.exe";

// Gives each test the two system shells, an empty job state and helpers for paths in the jobs'
// folder and in TEMP.
class InventoryJobs : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    m.env.Set(u"TEMP", Text(kTemp));
    m.fs.AddFolder(kTemp);
    // The Jobs folder itself is not made here: the program has to make it on first use, which is
    // how it gets the ownership and access that later checks ask for.
    m.fs.AddFolder(u"C:\\ProgramData");
    m.fs.AddFile(kPowerShell, "MZ");
    m.fs.AddFile(kCmd, "MZ");
    // A name or process left by an earlier test would make a load read the wrong list or take the
    // job for one still running.
    GLOB_AppxJobFile.clear();
    GLOB_WmicJobFile.clear();
    GLOB_WmicJobProcess.reset();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  // Puts the shared scan mode back and lets the process go before the base class tears down, the
  // reverse of the order in SetUp.
  void TearDown() override {
    GLOB_ScanMode = TScanMode::smNormal;
    GLOB_WmicJobProcess.reset();
    DiscoveryTest::TearDown();
  }
  Text TempFile(TextView name) const { return Text(kTemp) + u"\\" + Text(name); }
  Text JobFile(TextView name) const { return Text(kJobs) + u"\\" + Text(name); }
  // Gives an empty text for an absent key as well as for an empty stored value. Where that
  // difference matters, as with install dates, tests ask the table's count instead.
  Text Table(TFastStringStringDictionary* table, TextView key) const {
    Text value;
    table->TryGetValue(key, value);
    return value;
  }
  // A job file as the jobs' folder holds it once the program made that folder.
  void AddJobFile(TextView name, std::string bytes) {
    // Called for its side effect: asking for the empty name makes the folder. A failed ASSERT
    // leaves just this helper, so the calling test goes on.
    ASSERT_FALSE(JobFilePath(u"").empty());
    // Writes straight into the fake file system, past WriteJobFile and its folder check, as a
    // job's own process would.
    m.fs.AddFile(JobFile(name), std::move(bytes));
  }
};

TEST_F(InventoryJobs, PowerShellStartsFromTheSystemFolderOnlyWithoutTheUsersProfile) {
  // The returned value is the exit code the fake process ends with; an empty optional would leave
  // it running.
  m.procs.onStart = [](const StartRequest&, uint32_t) { return std::optional<uint32_t>(0); };
  m.fs.AddFile(u"C:\\Work\\PowerShell.exe", "MZ");  // a planted one in the current folder is never used
  EXPECT_TRUE(RunPowerShellHidden(u"Get-Date"));
  ASSERT_EQ(m.procs.shellStarted.size(), 1u);
  EXPECT_EQ(m.procs.shellStarted[0].file, kPowerShell);
  // The fixed switches stand before the command: -NoProfile keeps profile scripts from running
  // first, and -NonInteractive keeps a hidden window from waiting for an answer nobody can give.
  EXPECT_EQ(m.procs.shellStarted[0].parameters, u"-NoLogo -NoProfile -NonInteractive Get-Date");
  EXPECT_EQ(m.procs.shellStarted[0].directory, kSystem) << "never the current folder";
  EXPECT_EQ(m.procs.shellStarted[0].show, ShowCommand::Hidden);
  // With the system copy gone, the one in C:\Work is still there, so a search by name would find
  // it. The start has to fail and leave its message as the newest entry.
  m.fs.Remove(kPowerShell);
  EXPECT_FALSE(RunPowerShellHidden(u"Get-Date"));
  EXPECT_EQ((*GLOB_DiagMessages)[GLOB_DiagMessages->Count() - 1], u"Error: PowerShell does not exist!");
}

TEST_F(InventoryJobs, ElevatedWaitTellsNotStartedStillRunningAndEnded) {
  // The wait runs through the message pump, so the fake is installed for the scope of this test;
  // its terminating flag is used in the last block.
  platform::FakeMessagePump pump;
  platform::ScopedMessagePump scopedPump(pump);
  using TOutcome = TElevatedRun::TOutcome;
  const struct {
    std::optional<uint32_t> exitAfterStart;  // nothing: runs on
    uint32_t timeoutMs;
    TOutcome outcome;
    std::optional<uint32_t> exitCode;
  } cases[] = {{7, 300000, TOutcome::Ended, 7},
               {0, 300000, TOutcome::Ended, 0},
               {259, 300000, TOutcome::Ended, 259},  // a code like any other, not "still running"
               {std::nullopt, 300000, TOutcome::Running, std::nullopt},
               {7, 1, TOutcome::Running, std::nullopt},  // not waited for
               {std::nullopt, 500, TOutcome::Running, std::nullopt}};
  for (const auto& c : cases) {
    // 9999 is just a label for "runs on" in the trace; no row uses it as an exit code.
    SCOPED_TRACE(testing::Message() << c.exitAfterStart.value_or(9999) << " " << c.timeoutMs);
    m.procs.onStart = [&](const StartRequest&, uint32_t) { return c.exitAfterStart; };
    const uint64_t before = m.time.TickCount64();
    // In the row {7, 1} the process would end with 7, but one millisecond is over first: the
    // outcome is Running, the exit code stays empty and FProcess is kept. With 300000 the same
    // process gives Ended and 7.
    const TElevatedRun run = RunElevatedAndWait(kCmd, u"/c exit", ShowCommand::Normal, c.timeoutMs);
    EXPECT_EQ(run.FOutcome, c.outcome);
    EXPECT_EQ(run.FStatus, Status::Ok);
    EXPECT_EQ(run.FExitCode, c.exitCode);
    EXPECT_EQ(run.FProcess != nullptr, c.outcome == TOutcome::Running) << "a running process can be asked later";
    // Measured on the fake clock. The extra 2000 ms leave room for the step in which the wait
    // polls, so a time-out of 500 may take up to 2500.
    EXPECT_LE(m.time.TickCount64() - before, uint64_t(c.timeoutMs) + 2000) << "bounded by the time-out";
  }
  EXPECT_EQ(m.procs.shellStarted.back().verb, u"runas");
  EXPECT_EQ(m.procs.shellStarted.back().directory, kSystem);

  // Nothing ran: never an exit code, least of all the code of success.
  m.procs.shellGivesNoProcess = true;
  // The shell reports no error here but hands back no process. That counts as NotStarted with
  // Failed, since without a process no exit code can be learned.
  TElevatedRun run = RunElevatedAndWait(kCmd, u"/c exit", ShowCommand::Normal, 300000);
  EXPECT_EQ(run.FOutcome, TOutcome::NotStarted) << "no process to wait for";
  EXPECT_EQ(run.FStatus, Status::Failed);
  EXPECT_EQ(run.FExitCode, std::nullopt);
  m.procs.shellGivesNoProcess = false;
  // A missing program keeps its own status, so a caller can tell it from the case above.
  run = RunElevatedAndWait(u"C:\\Windows\\System32\\NoSuch.exe", u"", ShowCommand::Normal, 300000);
  EXPECT_EQ(run.FOutcome, TOutcome::NotStarted);
  EXPECT_EQ(run.FStatus, Status::NotFound) << "with the reason";

  m.procs.onStart = [](const StartRequest&, uint32_t) { return std::optional<uint32_t>(); };
  // The process started here has no exit code and would use up the full 300000 ms, so a return
  // within 5000 can come just from the terminating flag.
  pump.terminating = true;
  const uint64_t before = m.time.TickCount64();
  EXPECT_EQ(RunElevatedAndWait(kCmd, u"/c pause", ShowCommand::Normal, 300000).FOutcome, TOutcome::Running);
  EXPECT_LT(m.time.TickCount64() - before, 5000u) << "an ending application stops waiting";
}

TEST_F(InventoryJobs, BatchScriptsRunThroughCmdWithoutAutoRunOrDelayedExpansion) {
  // A code other than 0, so that a default value can't pass for the script's result.
  m.procs.onStart = [](const StartRequest&, uint32_t) { return std::optional<uint32_t>(3); };
  const TElevatedRun run = RunBatchScriptElevatedAndWait(u"C:\\ProgramData\\Sweepnova Scripts\\Remove 1.bat",
                                                         ShowCommand::Normal, 300000);
  EXPECT_EQ(run.FExitCode, std::optional<uint32_t>(3));
  ASSERT_EQ(m.procs.shellStarted.size(), 1u);
  EXPECT_EQ(m.procs.shellStarted[0].file, kCmd);
  // /D skips the AutoRun commands of the registry, and /V:OFF keeps an exclamation mark in a path
  // literal. The quotes are doubled because cmd drops the first and the last one after /C, which
  // leaves the path with its blank still in one quoted piece.
  EXPECT_EQ(m.procs.shellStarted[0].parameters, u"/D /V:OFF /C \"\"C:\\ProgramData\\Sweepnova Scripts\\Remove 1.bat\"\"");
  // A script without a full path would depend on the current folder, so it is refused before
  // anything starts.
  EXPECT_EQ(RunBatchScriptElevatedAndWait(u"Remove 1.bat", ShowCommand::Normal, 300000).FOutcome,
            TElevatedRun::TOutcome::NotStarted);
}

// A stored uninstall command is split into program and parameters. A few bare names are mapped to
// a known folder; otherwise the program must carry its full path.
TEST_F(InventoryJobs, StoredCommandsStartOnlyAbsolutePrograms) {
  // The Chocolatey folder is taken from the machine-wide environment in the registry, so the test
  // sets it there and not in m.env.
  m.reg.SetValue(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                 RegValue::Sz(u"ChocolateyInstall", u"C:\\ProgramData\\chocolatey"));
  const struct {
    TextView command;
    std::optional<TStartCommand> expected;
  } cases[] = {
      {u"MsiExec.exe /X{12345678-1234-1234-1234-123456789012}",
       TStartCommand{u"C:\\Windows\\System32\\msiexec.exe", u"/X{12345678-1234-1234-1234-123456789012}"}},
      {u"msiexec /I{1}", TStartCommand{u"C:\\Windows\\System32\\msiexec.exe", u"/I{1}"}},
      {u"RunDll32 advpack.dll,LaunchINFSection x.inf", TStartCommand{u"C:\\Windows\\System32\\rundll32.exe", u"advpack.dll,LaunchINFSection x.inf"}},
      {u"Choco uninstall tool -y", TStartCommand{u"C:\\ProgramData\\chocolatey\\choco.exe", u"uninstall tool -y"}},
      {u"\"C:\\Program Files\\App\\unins000.exe\" /SILENT", TStartCommand{u"C:\\Program Files\\App\\unins000.exe", u"/SILENT"}},
      {u"C:\\App\\uninst.exe", TStartCommand{u"C:\\App\\uninst.exe", u""}},
      // Another bare or relative program would be searched for: refused.
      {u"uninstall.exe /S", std::nullopt},
      {u"\"uninstall.exe\" /S", std::nullopt},
      {u"App\\uninstall.exe", std::nullopt},
      {u"\"C:\\App\\unclosed.exe /S", std::nullopt},
      {u"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.command)));
    // "MsiExec.exe /X{...}" becomes the lower-case msiexec.exe in System32 with "/X{...}" as its
    // parameters. The text after the program name has to arrive unchanged, since the program
    // parses it itself.
    const std::optional<TStartCommand> got = ResolveStartCommand(c.command);
    // Must stop the test on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->FApplication, c.expected->FApplication);
    EXPECT_EQ(got->FParameters, c.expected->FParameters);
  }
  // The same kind of command resolved above, so this also shows that the folder is looked up on
  // each call and not remembered.
  m.reg.DeleteValue(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                    u"ChocolateyInstall");
  EXPECT_FALSE(ResolveStartCommand(u"choco uninstall tool -y").has_value()) << "no Chocolatey folder known";
}

// The first part counts starts for each mode and right; the second looks at the exact command
// lines; the last takes away the folder's protection.
TEST_F(InventoryJobs, JobsStartByModeAndRightsWithTheirFilesInTheAdminOnlyFolder) {
  m.procs.onStart = [](const StartRequest&, uint32_t) { return std::optional<uint32_t>(0); };
  const struct {
    TScanMode mode;
    bool admin;
    size_t starts;
  } cases[] = {{TScanMode::smNormal, true, 2}, {TScanMode::smFast, true, 1}, {TScanMode::smNormal, false, 0}};
  for (const auto& c : cases) {
    // The fake keeps adding to this list, so without clearing it the counts of the rows would add
    // up.
    m.procs.shellStarted.clear();
    m.ident.administrator = c.admin;
    GLOB_ScanMode = c.mode;
    FindApps_From_AppX_Start();
    FindApps_From_WMIC_Start();
    // A normal scan with administrator rights starts both jobs, a fast scan one of them, and
    // without the rights none starts, even in normal mode.
    EXPECT_EQ(m.procs.shellStarted.size(), c.starts);
  }
  // The last row left the rights switched off.
  m.ident.administrator = true;
  GLOB_ScanMode = TScanMode::smNormal;
  m.procs.shellStarted.clear();
  FindApps_From_AppX_Start();
  FindApps_From_WMIC_Start();
  ASSERT_EQ(m.procs.shellStarted.size(), 2u);
  // Copied because the global is emptied by the refused start at the end, and the text is needed
  // for the command line below.
  const Text appx = GLOB_AppxJobFile;
  // The part after the prefix differs from run to run, so the start is compared and the rest taken
  // from the global. x1 marks the AppX list, x2 the WMIC list.
  EXPECT_TRUE(appx.starts_with(Text(kJobs) + u"\\Sweepnova_can_delete_x1_")) << testing::PrintToString(appx);
  EXPECT_TRUE(GLOB_WmicJobFile.starts_with(Text(kJobs) + u"\\Sweepnova_can_delete_x2_"));
  // The folder did not exist before the starts, so these flags are the ones the program gave it.
  auto security = m.fs.GetSecurity(kJobs);
  ASSERT_TRUE(security.has_value());
  EXPECT_TRUE(security->adminOwned && security->adminsOnly);
  EXPECT_EQ(m.procs.shellStarted[0].parameters,
            u"-NoLogo -NoProfile -NonInteractive Get-AppxPackage -AllUsers | Out-File '" + appx + u"'");
  EXPECT_EQ(m.procs.shellStarted[1].file, kCmd);
  EXPECT_EQ(m.procs.shellStarted[1].verb, u"runas");
  EXPECT_EQ(m.procs.shellStarted[1].directory, kSystem);
  // The redirection needs cmd, which is why WMIC isn't started directly. Both paths have their own
  // quotes, as the jobs' folder contains a blank, and the outermost pair is the one cmd strips
  // after /C.
  EXPECT_EQ(m.procs.shellStarted[1].parameters,
            u"/D /V:OFF /C \"\"C:\\Windows\\System32\\wbem\\WMIC.exe\" product get InstallDate, InstallLocation, Name, "
            u"Vendor, Version > \"" + GLOB_WmicJobFile + u"\"\"");

  // A jobs' folder that someone else made or opened starts nothing, and nothing falls back to TEMP.
  m.fs.SetSecurity(kJobs, {false, false});
  m.procs.shellStarted.clear();
  FindApps_From_AppX_Start();
  FindApps_From_WMIC_Start();
  EXPECT_TRUE(m.procs.shellStarted.empty());
  // The name was set by the successful start above. It has to be emptied, or a later load would
  // look for a list that no job is writing.
  EXPECT_EQ(GLOB_AppxJobFile, u"");
}

// A file goes when its name has the x1 or x2 prefix and the .tmp ending in any case, unless it is
// a "_last" copy. The names cover each way to miss that pattern.
TEST_F(InventoryJobs, OldJobFilesGoAndTheLastCopiesStay) {
  const TextView names[] = {u"Sweepnova_can_delete_x1_123.tmp", u"sweepnova_can_delete_x2_9.TMP",
                            u"Sweepnova_can_delete_x2_last.tmp", u"Sweepnova_can_delete_x1_last.tmp", u"Other.tmp",
                            u"Sweepnova_can_delete_x1_5.txt"};
  // Every name is put into both folders, so the outcome differs by folder alone.
  for (TextView name : names) {
    AddJobFile(name, "x");
    m.fs.AddFile(TempFile(name), "x");
  }
  InstalledApps_DeleteOldTempFiles();
  for (auto kept : {u"Sweepnova_can_delete_x2_last.tmp", u"Sweepnova_can_delete_x1_last.tmp", u"Other.tmp",
                    u"Sweepnova_can_delete_x1_5.txt"})
    EXPECT_TRUE(m.fs.FileExists(JobFile(kept))) << testing::PrintToString(Text(kept));
  EXPECT_FALSE(m.fs.FileExists(JobFile(u"Sweepnova_can_delete_x1_123.tmp")));
  EXPECT_FALSE(m.fs.FileExists(JobFile(u"sweepnova_can_delete_x2_9.TMP")));
  // Nothing is deleted by a name pattern in a folder the user can write.
  for (TextView name : names) EXPECT_TRUE(m.fs.FileExists(TempFile(name))) << testing::PrintToString(Text(name));

  // A jobs' folder that fails its check loses nothing.
  m.fs.SetSecurity(kJobs, {true, false});
  m.fs.AddFile(JobFile(u"Sweepnova_can_delete_x1_1.tmp"), "x");
  InstalledApps_DeleteOldTempFiles();
  EXPECT_TRUE(m.fs.FileExists(JobFile(u"Sweepnova_can_delete_x1_1.tmp")));
}

TEST_F(InventoryJobs, JobFilesAreReachedOnlyInsideTheCheckedFolder) {
  const Text path = JobFilePath(u"Sweepnova_can_delete_x1_last.tmp");
  EXPECT_EQ(path, JobFile(u"Sweepnova_can_delete_x1_last.tmp"));
  // The empty name stands for the folder itself and is no error, unlike the names below, which
  // also give a path-like answer but an empty one.
  EXPECT_EQ(JobFilePath(u""), Text(kJobs) + u"\\");
  // A job file name must be a plain name: parent steps, either kind of slash and a drive all give
  // an empty path, which callers have to test for.
  for (TextView bad : {u"..", u"sub\\x.tmp", u"..\\..\\x.tmp", u"C:\\x.tmp", u"a/b"})
    EXPECT_EQ(JobFilePath(bad), u"") << testing::PrintToString(Text(bad));
  ASSERT_EQ(WriteJobFile(path, "list"), Status::Ok);
  std::string bytes;
  ASSERT_EQ(ReadJobFile(path, bytes), Status::Ok);
  EXPECT_EQ(bytes, "list");
  m.fs.AddFile(TempFile(u"Sweepnova_can_delete_x1_last.tmp"), "planted");
  // Three ways to be outside: the right name in another folder, a subfolder, and a path that
  // merely begins with the folder's text. The last one is "...\Jobsx.tmp", which a comparison
  // without the backslash would let through.
  for (const Text& outside : {TempFile(u"Sweepnova_can_delete_x1_last.tmp"), JobFile(u"sub\\x.tmp"), Text(kJobs) + u"x.tmp"}) {
    EXPECT_EQ(ReadJobFile(outside, bytes), Status::AccessDenied) << testing::PrintToString(outside);
    EXPECT_EQ(WriteJobFile(outside, "x"), Status::AccessDenied);
    EXPECT_EQ(RemoveJobFile(outside), Status::AccessDenied);
  }
  // The folder is checked again before every use.
  m.fs.SetSecurity(kJobs, {false, true});
  EXPECT_EQ(ReadJobFile(path, bytes), Status::AccessDenied);
  EXPECT_EQ(WriteJobFile(path, "x"), Status::AccessDenied);
  EXPECT_EQ(RemoveJobFile(path), Status::AccessDenied);
  EXPECT_TRUE(m.fs.FileExists(path));
}

TEST_F(InventoryJobs, PowerShellQuotingDoublesEveryKindOfSingleQuote) {
  // PowerShell also takes the curly quote U+2019 as the end of a single-quoted text. Each quote is
  // doubled in its own form, so a'b’c becomes 'a''b’’c'.
  EXPECT_EQ(PowerShellSingleQuoted(u"a'b\u2019c"), u"'a''b\u2019\u2019c'");
  // Inside single quotes the dollar sign and the backtick have no special meaning, so they need no
  // escaping.
  EXPECT_EQ(PowerShellSingleQuoted(u"$env:x `n"), u"'$env:x `n'");
}

// WMIC pads its columns with blanks, so an empty cell can be told apart just by the position of
// its heading. These entries would slip by one field if they were split at blanks.
TEST_F(InventoryJobs, ProductListColumnsComeFromTheHeader) {
  // The bytes are decoded first, since column positions count characters and not bytes.
  const std::vector<TProductListEntry> entries = ParseProductList(DecodeListFileBytes(JobFixtureBytes("wmic-product.txt")));
  ASSERT_EQ(entries.size(), 5u) << "the line without a date is no product line";
  EXPECT_EQ(entries[1].FLocation, u"") << "a product without a location";
  EXPECT_EQ(entries[1].FName, u"Acme Runtime");
  EXPECT_EQ(entries[2].FName, u"Zipper Archive Manager Professional") << "the widest name stays apart from the vendor";
  EXPECT_EQ(entries[2].FVendor, u"") << "a missing vendor shifts nothing";
  EXPECT_EQ(entries[2].FVersion, u"3.0");
  EXPECT_EQ(entries[2].FLocation, u"C:\\Tools\\Zipper\\");

  // Without a header, runs of blanks tell the fields apart.
  const auto loose = ParseProductList(u"20240315   C:\\App\\   App Name   Vendor Inc.   1.0\r\n"
                                      u"20240315   Other App   Vendor   2.0\r\n");
  ASSERT_EQ(loose.size(), 2u);
  EXPECT_EQ(loose[0].FLocation, u"C:\\App\\");
  EXPECT_EQ(loose[1].FLocation, u"") << "four fields: the location is the missing one";
  EXPECT_EQ(loose[1].FName, u"Other App");
}

// Dates are day numbers counted from 30 December 1899: the 31st is 1, so 1 January 1900 is 2.
TEST_F(InventoryJobs, ProductDates) {
  // The first day of the count gives the same 0.0 as an invalid text, so callers can't tell the
  // two apart.
  EXPECT_EQ(ProductListDate(u"18991230"), 0.0);
  EXPECT_EQ(ProductListDate(u"19000101"), 2.0);
  EXPECT_EQ(ProductListDate(u"20240229"), 45351.0);
  // In turn: 29 February in a year without one, month 13, seven characters, the letter O in place
  // of a zero, and year, with month and day valid, of zero.
  for (auto invalid : {u"20230229", u"20241301", u"2024010", u"2024O101", u"00000101"})
    EXPECT_EQ(ProductListDate(invalid), 0.0) << testing::PrintToString(Text(invalid));
}

TEST_F(InventoryJobs, ProductTablesAndTheLastCopy) {
  const std::string recorded = JobFixtureBytes("wmic-product.txt");
  ASSERT_FALSE(recorded.empty());
  AddJobFile(u"Sweepnova_can_delete_x2_77.tmp", recorded);
  // Stands in for a start. GLOB_WmicJobProcess stays null, which the load treats like an ended
  // job, so the list may be copied and deleted.
  GLOB_WmicJobFile = JobFile(u"Sweepnova_can_delete_x2_77.tmp");
  FindApps_From_WMIC_LoadData();
  EXPECT_FALSE(m.fs.FileExists(JobFile(u"Sweepnova_can_delete_x2_77.tmp"))) << "the fresh list is deleted";
  std::string copy;
  // Read past the job file functions so that the raw bytes can be compared, not a decoded text.
  ASSERT_EQ(m.fs.ReadFileBytes(JobFile(u"Sweepnova_can_delete_x2_last.tmp"), copy), Status::Ok);
  EXPECT_EQ(copy, recorded) << "the last copy keeps the encoding";

  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToLocation, u"vendor editor 2.1"), u"C:\\Program Files\\Vendor Editor\\");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"vendor editor 2.1"), u"2.1.0.5");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToPublisher, u"vendor editor 2.1"), u"Vendor Inc.");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToLocation, u"acme runtime"), u"");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToPublisher, u"acme runtime"), u"Acme Software GmbH");
  // Uses count, because a date that was left out has to be absent, not stored as empty.
  EXPECT_EQ(GLOB_WMIC_DATA_AppnameToInstallDate->count(u"vendor editor 2.1"), 1u);
  EXPECT_EQ(GLOB_WMIC_DATA_AppnameToInstallDate->count(u"chess master"), 0u) << "a date in the future";
  EXPECT_EQ(GLOB_WMIC_DATA_AppnameToInstallDate->count(u"old viewer"), 0u) << "more than 3650 days back";
  // The refused date drops just the date; the other fields of that product are still stored.
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToLocation, u"chess master"), u"D:\\Games\\Chess Master\\");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"old viewer"), u"") << "no dot, no version";
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToPublisher, u"old viewer"), u"Viewer Works");

  // No job ran: the last copy serves; one planted in TEMP is never read.
  InstalledApps_ClearAll();
  m.fs.AddFile(TempFile(u"Sweepnova_can_delete_x2_last.tmp"),
               "InstallDate  InstallLocation  Name  Vendor  Version\r\n20240101  C:\\Evil\\  Planted  Evil Inc.  6.6\r\n");
  // An empty name means that no job was started in this run.
  GLOB_WmicJobFile.clear();
  FindApps_From_WMIC_LoadData();
  // The load puts the name of the last copy into the same global that names a fresh list. The step
  // that deletes a list after reading must therefore recognise this file and leave it, as checked
  // below.
  EXPECT_EQ(GLOB_WmicJobFile, JobFile(u"Sweepnova_can_delete_x2_last.tmp"));
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"acme runtime"), u"10.4.1");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"planted"), u"");
  EXPECT_TRUE(m.fs.FileExists(JobFile(u"Sweepnova_can_delete_x2_last.tmp"))) << "never deleted";
}

// The last copy is replaced when two things hold: the fresh list has a header with at least one
// product, and its job is no longer running.
TEST_F(InventoryJobs, AFreshProductListCountsOnlyWhenCompleteAndIsCopiedOnlyOnceItsJobEnded) {
  const std::string recorded = JobFixtureBytes("wmic-product.txt");
  AddJobFile(u"Sweepnova_can_delete_x2_last.tmp", recorded);
  // The headings start at 0, 13, 30, 42 and 54, and the fields of the product line below start at
  // the same places.
  const std::string header = "InstallDate  InstallLocation  Name        Vendor      Version  \r\n";
  const std::string product = "20240101     C:\\New\\          New Tool    New Vendor  1.0      \r\n";
  // Read too early: empty, header only, or product lines without their header.
  for (const std::string& partial : {std::string(), header, header + "\r\n\r\n", product + product + product}) {
    SCOPED_TRACE(partial);
    InstalledApps_ClearAll();
    AddJobFile(u"Sweepnova_can_delete_x2_80.tmp", partial);
    GLOB_WmicJobFile = JobFile(u"Sweepnova_can_delete_x2_80.tmp");
    FindApps_From_WMIC_LoadData();
    // "acme runtime" occurs in the recorded list and in none of the partial ones, so finding it
    // proves that the load fell back.
    EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"acme runtime"), u"10.4.1") << "the last good list serves";
    std::string copy;
    ASSERT_EQ(m.fs.ReadFileBytes(JobFile(u"Sweepnova_can_delete_x2_last.tmp"), copy), Status::Ok);
    EXPECT_EQ(copy, recorded) << "and stays as it was";
  }
  // The three product lines in the loop and the single one here fail for the same reason: the
  // header is missing, however many lines follow.
  EXPECT_FALSE(IsCompleteProductList(DecodeListFileBytes(product)));
  EXPECT_TRUE(IsCompleteProductList(DecodeListFileBytes(header + product)));

  // A complete list whose job still runs is read, but neither copied nor deleted while the job may still write.
  m.procs.onStart = [](const StartRequest&, uint32_t) { return std::optional<uint32_t>(); };
  // Starts a process without an exit code, so the load below finds the job still running. The
  // start also chooses the output name.
  FindApps_From_WMIC_Start();
  ASSERT_NE(GLOB_WmicJobProcess, nullptr);
  // Kept apart from the global, which a load may point at the last copy.
  const Text fresh = GLOB_WmicJobFile;
  // The fake process writes nothing, so the test supplies the output the job would have produced.
  m.fs.AddFile(fresh, header + product);
  InstalledApps_ClearAll();
  FindApps_From_WMIC_LoadData();
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"new tool"), u"1.0");
  std::string copy;
  ASSERT_EQ(m.fs.ReadFileBytes(JobFile(u"Sweepnova_can_delete_x2_last.tmp"), copy), Status::Ok);
  EXPECT_EQ(copy, recorded);
  EXPECT_TRUE(m.fs.FileExists(fresh));
  // Once it ended, the list replaces the copy.
  m.procs.Exit(GLOB_WmicJobProcess->Id(), 0);
  FindApps_From_WMIC_LoadData();
  ASSERT_EQ(m.fs.ReadFileBytes(JobFile(u"Sweepnova_can_delete_x2_last.tmp"), copy), Status::Ok);
  EXPECT_EQ(copy, header + product);
  EXPECT_FALSE(m.fs.FileExists(fresh));
}

// The rule for lists without a heading: a tab or at least three blanks end a field, five fields
// are complete, and four mean that the location is missing.
TEST_F(InventoryJobs, AListWithoutItsHeaderSplitsAtTabsAndRunsOfThreeBlanks) {
  const struct {
    TextView line;
    std::vector<Text> fields;  // empty: no product
  } cases[] = {
      {u"20240315   C:\\App\\   App Name   Vendor Inc.   1.0", {u"20240315", u"C:\\App\\", u"App Name", u"Vendor Inc.", u"1.0"}},
      {u"20240315\tC:\\App\\\tApp  Name\tVendor\t1.0", {u"20240315", u"C:\\App\\", u"App  Name", u"Vendor", u"1.0"}},
      {u"20240315          Other  App      Vendor     2.0", {u"20240315", u"", u"Other  App", u"Vendor", u"2.0"}},
      {u"20240315 \t  A   B   C", {u"20240315", u"", u"A", u"B", u"C"}},
      {u"20240315  A  B  C  D", {}},
      {u"20240315   A   B   C   D   E", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.line)));
    // In "Other  App" the two blanks stay inside the name, and a tab with blanks around it counts
    // as one break, not as an empty field. With two blanks everywhere the line is a single field,
    // and with six fields there is no telling which is which, so neither gives a product.
    const auto entries = ParseProductList(c.line);
    if (c.fields.empty()) {
      EXPECT_TRUE(entries.empty());
      continue;
    }
    ASSERT_EQ(entries.size(), 1u);
    // Compared as one list, so a field that slipped into its neighbour shows up together with the
    // rest of the line.
    EXPECT_EQ((std::vector<Text>{entries[0].FDate, entries[0].FLocation, entries[0].FName, entries[0].FVendor,
                                 entries[0].FVersion}),
              c.fields);
  }
}

}  // namespace
