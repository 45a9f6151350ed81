#include "engine/discovery/DiscoveryFixture.h"
#include "engine/discovery/JobFixtures.h"
#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/jobs/Launchers.h"
#include "engine/discovery/jobs/ProductList.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "platform/fake/FakeMessagePump.h"

using namespace platform;

namespace {

constexpr std::u16string_view kTemp = u"C:\\Users\\Bob\\AppData\\Local\\Temp";
constexpr std::u16string_view kPowerShell = u"C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe";
constexpr std::u16string_view kCmd = u"C:\\Windows\\System32\\cmd.exe";

class InventoryJobs : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    m.env.Set(u"TEMP", Text(kTemp));
    m.fs.AddFolder(kTemp);
    m.fs.AddFile(kPowerShell, "MZ");
    m.fs.AddFile(kCmd, "MZ");
    GLOB_AppxJobFile.clear();
    GLOB_WmicJobFile.clear();
    GLOB_ScanMode = TScanMode::smNormal;
  }
  void TearDown() override {
    GLOB_ScanMode = TScanMode::smNormal;
    DiscoveryTest::TearDown();
  }
  Text TempFile(TextView name) const { return Text(kTemp) + u"\\" + Text(name); }
  Text Table(TFastStringStringDictionary* table, TextView key) const {
    Text value;
    table->TryGetValue(key, value);
    return value;
  }
};

TEST_F(InventoryJobs, PowerShellStartsFromTheSystemFolderOnly) {
  m.procs.onStart = [](const StartRequest&, uint32_t) { return std::optional<uint32_t>(0); };
  m.fs.AddFile(u"C:\\Work\\PowerShell.exe", "MZ");  // a planted one in the current folder is never used
  EXPECT_TRUE(RunPowerShellHidden(u"Get-Date"));
  ASSERT_EQ(m.procs.shellStarted.size(), 1u);
  EXPECT_EQ(m.procs.shellStarted[0].file, kPowerShell);
  EXPECT_EQ(m.procs.shellStarted[0].show, ShowCommand::Hidden);
  m.fs.Remove(kPowerShell);
  EXPECT_FALSE(RunPowerShellHidden(u"Get-Date"));
  EXPECT_EQ((*GLOB_DiagMessages)[GLOB_DiagMessages->Count() - 1], u"Error: PowerShell does not exist!");
}

TEST_F(InventoryJobs, ElevatedWaitAnswersTheExitCodeOrStillRunning) {
  platform::FakeMessagePump pump;
  platform::ScopedMessagePump scopedPump(pump);
  const struct {
    std::optional<uint32_t> exitAfterStart;  // nothing: runs on
    uint32_t timeoutMs;
    uint32_t expected;
  } cases[] = {{7, 300000, 7}, {std::nullopt, 300000, 259}, {7, 1, 0}, {std::nullopt, 500, 259}};
  for (const auto& c : cases) {
    m.procs.onStart = [&](const StartRequest&, uint32_t) { return c.exitAfterStart; };
    const uint64_t before = m.time.TickCount64();
    EXPECT_EQ(RunElevatedAndWait(kCmd, u"/c exit", ShowCommand::Normal, c.timeoutMs), c.expected);
    EXPECT_LE(m.time.TickCount64() - before, uint64_t(c.timeoutMs) + 2000) << "bounded by the time-out";
  }
  EXPECT_EQ(m.procs.shellStarted.back().verb, u"runas");
  m.procs.shellGivesNoProcess = true;
  EXPECT_EQ(RunElevatedAndWait(kCmd, u"/c exit", ShowCommand::Normal, 300000), 0u) << "no process to wait for";
  m.procs.shellGivesNoProcess = false;
  m.procs.onStart = [](const StartRequest&, uint32_t) { return std::optional<uint32_t>(); };
  pump.terminating = true;
  const uint64_t before = m.time.TickCount64();
  EXPECT_EQ(RunElevatedAndWait(kCmd, u"/c pause", ShowCommand::Normal, 300000), 259u);
  EXPECT_LT(m.time.TickCount64() - before, 5000u) << "an ending application stops waiting";
}

TEST_F(InventoryJobs, JobsStartByModeAndRightsWithTheirFilesQuoted) {
  m.procs.onStart = [](const StartRequest&, uint32_t) { return std::optional<uint32_t>(0); };
  const struct {
    TScanMode mode;
    bool admin;
    size_t starts;
  } cases[] = {{TScanMode::smNormal, true, 2}, {TScanMode::smFast, true, 1}, {TScanMode::smNormal, false, 0}};
  for (const auto& c : cases) {
    m.procs.shellStarted.clear();
    m.ident.administrator = c.admin;
    GLOB_ScanMode = c.mode;
    FindApps_From_AppX_Start();
    FindApps_From_WMIC_Start();
    EXPECT_EQ(m.procs.shellStarted.size(), c.starts);
  }
  m.ident.administrator = true;
  GLOB_ScanMode = TScanMode::smNormal;
  m.env.Set(u"TEMP", u"C:\\Users\\O'Brien\\AppData\\Local\\Temp");
  m.fs.AddFolder(u"C:\\Users\\O'Brien\\AppData\\Local\\Temp");
  GLOB_EnvVars->Clear();
  m.procs.shellStarted.clear();
  FindApps_From_AppX_Start();
  FindApps_From_WMIC_Start();
  ASSERT_EQ(m.procs.shellStarted.size(), 2u);
  const Text appx = GLOB_AppxJobFile;
  EXPECT_TRUE(appx.starts_with(u"c:\\users\\o'brien\\appdata\\local\\temp\\Sweepnova_can_delete_x1_"));
  EXPECT_EQ(m.procs.shellStarted[0].parameters,
            u"Get-AppxPackage -AllUsers | Out-File 'c:\\users\\o''brien\\appdata\\local\\temp\\" + appx.substr(appx.rfind(u'\\') + 1) + u"'");
  EXPECT_EQ(m.procs.shellStarted[1].file, kCmd);
  EXPECT_EQ(m.procs.shellStarted[1].verb, u"runas");
  EXPECT_EQ(m.procs.shellStarted[1].parameters,
            u"/c \"\"C:\\Windows\\System32\\wbem\\WMIC.exe\" product get InstallDate, InstallLocation, Name, Vendor, "
            u"Version > \"" + GLOB_WmicJobFile + u"\"\"");

  // A temp folder whose name a command line could misread starts nothing.
  for (TextView hazard : {u"C:\\Temp\\%PATH%\\tmp", u"C:\\Temp\\a\"b\\tmp"}) {
    m.env.Set(u"TEMP", Text(hazard));
    GLOB_EnvVars->Clear();
    m.procs.shellStarted.clear();
    FindApps_From_AppX_Start();
    FindApps_From_WMIC_Start();
    EXPECT_TRUE(m.procs.shellStarted.empty()) << testing::PrintToString(Text(hazard));
  }
}

TEST_F(InventoryJobs, PowerShellQuotingDoublesEveryKindOfSingleQuote) {
  EXPECT_EQ(PowerShellSingleQuoted(u"a'b\u2019c"), u"'a''b\u2019\u2019c'");
  EXPECT_EQ(PowerShellSingleQuoted(u"$env:x `n"), u"'$env:x `n'");
}

TEST_F(InventoryJobs, OldJobFilesGoAndTheLastCopiesStay) {
  for (auto name : {u"Sweepnova_can_delete_x1_123.tmp", u"sweepnova_can_delete_x2_9.TMP",
                    u"Sweepnova_can_delete_x2_last.tmp", u"Sweepnova_can_delete_x1_last.tmp", u"Other.tmp",
                    u"Sweepnova_can_delete_x1_5.txt"})
    m.fs.AddFile(TempFile(name), "x");
  InstalledApps_DeleteOldTempFiles();
  for (auto kept : {u"Sweepnova_can_delete_x2_last.tmp", u"Sweepnova_can_delete_x1_last.tmp", u"Other.tmp",
                    u"Sweepnova_can_delete_x1_5.txt"})
    EXPECT_TRUE(m.fs.FileExists(TempFile(kept))) << testing::PrintToString(Text(kept));
  EXPECT_FALSE(m.fs.FileExists(TempFile(u"Sweepnova_can_delete_x1_123.tmp")));
  EXPECT_FALSE(m.fs.FileExists(TempFile(u"sweepnova_can_delete_x2_9.TMP")));

  // An unset TEMP lists no drive root.
  m.env.Set(u"TEMP", u"");
  GLOB_EnvVars->Clear();
  m.fs.AddFile(u"C:\\Sweepnova_can_delete_x1_1.tmp", "x");
  InstalledApps_DeleteOldTempFiles();
  EXPECT_TRUE(m.fs.FileExists(u"C:\\Sweepnova_can_delete_x1_1.tmp"));
}

TEST_F(InventoryJobs, ProductListColumnsComeFromTheHeader) {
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

TEST_F(InventoryJobs, ProductDates) {
  EXPECT_EQ(ProductListDate(u"18991230"), 0.0);
  EXPECT_EQ(ProductListDate(u"19000101"), 2.0);
  EXPECT_EQ(ProductListDate(u"20240229"), 45351.0);
  for (auto invalid : {u"20230229", u"20241301", u"2024010", u"2024O101", u"00000101"})
    EXPECT_EQ(ProductListDate(invalid), 0.0) << testing::PrintToString(Text(invalid));
}

TEST_F(InventoryJobs, ProductTablesAndTheLastCopy) {
  const std::string recorded = JobFixtureBytes("wmic-product.txt");
  ASSERT_FALSE(recorded.empty());
  GLOB_WmicJobFile = TempFile(u"Sweepnova_can_delete_x2_77.tmp");
  m.fs.AddFile(GLOB_WmicJobFile, recorded);
  FindApps_From_WMIC_LoadData();
  EXPECT_FALSE(m.fs.FileExists(TempFile(u"Sweepnova_can_delete_x2_77.tmp"))) << "the fresh list is deleted";
  std::string copy;
  ASSERT_EQ(m.fs.ReadFileBytes(TempFile(u"Sweepnova_can_delete_x2_last.tmp"), copy), Status::Ok);
  EXPECT_EQ(copy, recorded) << "the last copy keeps the encoding";

  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToLocation, u"vendor editor 2.1"), u"C:\\Program Files\\Vendor Editor\\");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"vendor editor 2.1"), u"2.1.0.5");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToPublisher, u"vendor editor 2.1"), u"Vendor Inc.");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToLocation, u"acme runtime"), u"");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToPublisher, u"acme runtime"), u"Acme Software GmbH");
  EXPECT_EQ(GLOB_WMIC_DATA_AppnameToInstallDate->count(u"vendor editor 2.1"), 1u);
  EXPECT_EQ(GLOB_WMIC_DATA_AppnameToInstallDate->count(u"chess master"), 0u) << "a date in the future";
  EXPECT_EQ(GLOB_WMIC_DATA_AppnameToInstallDate->count(u"old viewer"), 0u) << "more than 3650 days back";
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToLocation, u"chess master"), u"D:\\Games\\Chess Master\\");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"old viewer"), u"") << "no dot, no version";
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToPublisher, u"old viewer"), u"Viewer Works");

  // No job ran: the last copy serves.
  InstalledApps_ClearAll();
  GLOB_WmicJobFile.clear();
  FindApps_From_WMIC_LoadData();
  EXPECT_EQ(GLOB_WmicJobFile, u"c:\\users\\bob\\appdata\\local\\temp\\Sweepnova_can_delete_x2_last.tmp");
  EXPECT_EQ(Table(GLOB_WMIC_DATA_AppnameToVersion, u"acme runtime"), u"10.4.1");
  EXPECT_TRUE(m.fs.FileExists(TempFile(u"Sweepnova_can_delete_x2_last.tmp"))) << "never deleted";

  // A fresh list of two lines is read but keeps the copy.
  GLOB_WmicJobFile = TempFile(u"Sweepnova_can_delete_x2_78.tmp");
  m.fs.AddFile(GLOB_WmicJobFile, "InstallDate  InstallLocation  Name  Vendor  Version\r\n");
  FindApps_From_WMIC_LoadData();
  ASSERT_EQ(m.fs.ReadFileBytes(TempFile(u"Sweepnova_can_delete_x2_last.tmp"), copy), Status::Ok);
  EXPECT_EQ(copy, recorded);
}

}  // namespace
