/*
 * Runs package lists, in the text layout the inventory job leaves, through the parser and the
 * store pass, and checks which programs come out and with what publisher, identity and removal
 * command. A test puts the list into the jobs' folder and its path into GLOB_AppxJobFile; the pass
 * reads the file, deletes it, empties the path and keeps a last copy for a later run to fall back
 * on. Display names come from the model-id tables, which have to be filled before the pass.
 * Program list, tables and path are globals, so a second scan within one test needs a reset.
 */
#include "engine/discovery/JobFixtures.h"
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/jobs/JobFiles.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/store/AppxPackageList.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/model/store/AppxModelIDData.h"
#include "platform/Utf16Bytes.h"

namespace {

constexpr TextView kStoreTemp = u"C:\\Users\\Bob\\AppData\\Local\\Temp";
constexpr TextView kStoreWindowsApps = u"C:\\Program Files\\WindowsApps\\";

// Little-endian UTF-16 with its byte order mark: the low byte of each unit comes first, so "A"
// becomes 41 00 after FF FE.
std::string Utf16File(TextView text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += char(c & 0xFF);
    bytes += char(c >> 8);
  }
  return bytes;
}

// One package block in the list's layout.
Text Block(TextView name, TextView fullName, TextView family, TextView publisher = u"CN=Contoso, O=Contoso Ltd, C=US") {
  // The property name is filled up to 22 characters, so the colons line up. A longer name would be
  // cut; the longest here, PackageFamilyName, has 17.
  auto line = [](TextView property, TextView value) {
    Text padded(property);
    padded.resize(22, u' ');
    return padded + u": " + Text(value) + u"\r\n";
  };
  // Status stays the last property, because a block gives a record only if it ends with that line.
  return line(u"Name", name) + line(u"Publisher", publisher) + line(u"Version", u"1.0.0.0") +
         line(u"PackageFullName", fullName) + line(u"InstallLocation", Text(kStoreWindowsApps) + Text(fullName)) +
         line(u"PackageFamilyName", family) + line(u"NonRemovable", u"False") + line(u"Status", u"Ok") + u"\r\n";
}

class StorePackages : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    m.env.Set(u"TEMP", Text(kStoreTemp));
    m.fs.AddFolder(kStoreTemp);
    // The jobs' folder is made in the program-data folder.
    m.fs.AddFolder(u"C:\\ProgramData");
    // An empty path means that no job ran in this scan; one left by another test would count as
    // this test's list.
    GLOB_AppxJobFile.clear();
    KnowRecordedNames();
  }
  // The display names the package repository gives the recorded packages.
  static void KnowRecordedNames() {
    // The last two entries differ only in x64 and x86 and share a name, which the test of twin
    // packages relies on.
    const std::pair<const char16_t*, const char16_t*> names[] = {
        {u"Vendor.Editor_2.1.5.0_x64__abcdefghijk12", u"Vendor Editor"},
        {u"Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty", u"Contoso Photo Studio"},
        {u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c", u"Tailspin Toy Box"},
        {u"Fabrikam.NotesLite_2.0.0.0_x64__f4brk4m2n0t3s", u"Fabrikam Notes Lite"},
        {u"Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r", u"Litware Reader"},
        {u"Northwind.Traders_1.1.0.0_x64__n0rthw1nd7r4d", u"Northwind Traders"},
        {u"Contoso.Twin_1.0.0.0_x64__c0nt0s0tw1n12", u"Contoso Twin"},
        {u"Contoso.Twin_1.0.0.0_x86__c0nt0s0tw1n12", u"Contoso Twin"},
    };
    for (const auto& [id, name] : names) KnowName(id, name);
  }
  static void KnowName(TextView id, TextView name) {
    TStringList ids;
    ids.Add(Text(id));
    SetAppxModelIDData(u"GLOB_AppxModelIDToName", ids, name);
  }
  void TearDown() override {
    GLOB_AppxJobFile.clear();
    PassTest::TearDown();
  }
  static Text JobsFile(TextView name) { return JobFilePath(name); }
  static Text LastCopy() { return JobsFile(StoreListLastName); }
  // The job's fresh list, as the job leaves it.
  void WriteJobList(const std::string& bytes) {
    // The list must lie in the jobs' folder and be named in this global, otherwise the pass does
    // not read it.
    GLOB_AppxJobFile = JobsFile(u"Sweepnova_can_delete_x1_4242.tmp");
    m.fs.AddFile(GLOB_AppxJobFile, bytes);
  }
  bool FileExists(TextView path) { return platform::Current().files().FileExists(path); }
  static TStringList RecordedLines() {
    TStringList lines;
    std::string bytes = JobFixtureBytes("appx-list.txt");
    // The first two bytes are the byte order mark and no text; the fixture must be at least that
    // long.
    lines.SetText(platform::TextFromUtf16Bytes(bytes.data() + 2, bytes.size() - 2));
    return lines;
  }
};

TEST_F(StorePackages, TheRecordedListGivesOneRecordPerBlockThatEndsWithStatus) {
  // The parser still passes on Fabrikam.NotesLite, which is not removable, and the unhealthy
  // Northwind.Traders; it is FindApps_From_AppX that leaves them out.
  const std::vector<TAppxPackageRecord> records = ParseAppxPackageList(RecordedLines());
  std::vector<Text> names;
  for (const TAppxPackageRecord& r : records) names.push_back(r.FName);
  // Litware.Reader has no "Status" line.
  EXPECT_EQ(names, (std::vector<Text>{u"Vendor.Editor", u"Contoso.PhotoStudio", u"Tailspin.ToyBox",
                                      u"Fabrikam.NotesLite", u"Northwind.Traders"}));
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].FPublisher, u"Vendor Inc");
  EXPECT_EQ(records[0].FInstallLocation,
            u"C:\\Program Files\\WindowsApps\\Vendor.Editor_2.1.5.0_x64__abcdefghijk12\\");
  EXPECT_EQ(records[0].FPackageFamilyName, u"Vendor.Editor_abcdefghijk12");
  EXPECT_EQ(records[1].FPublisher, u"Contoso Software Ltd");
  EXPECT_EQ(records[2].FPublisher, u"Tailspin Toys") << "\"O=\" last: the rest of the line";
  EXPECT_EQ(records[3].FNonRemovable, u"True");
  EXPECT_EQ(records[4].FStatus, u"NeedsRemediation");
}

TEST_F(StorePackages, PublisherIsTheOrganisationOfTheDistinguishedName) {
  // The value of "O=" is taken in either case, up to the next comma, without its quotes or closing
  // dot. There is no falling back on "CN=", and an organisation named Windows counts as none.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"Publisher : CN=Acme, O=Acme Software Ltd, L=Town, C=US", u"Acme Software Ltd"},
      {u"Publisher : CN=Acme, o=\"Acme Software Ltd.\", L=Town", u"Acme Software Ltd"},
      {u"Publisher : CN=Tailspin Toys, O=Tailspin Toys", u"Tailspin Toys"},
      {u"Publisher : CN=Acme Software Ltd, C=US", u""},
      {u"Publisher : CN=Acme, O=Windows, C=US", u""},
  };
  for (const auto& [line, want] : cases) EXPECT_EQ(AppxPublisherOfDistinguishedName(line), want) << TextToUtf8(line);
  TStringList lines;
  lines.SetText(u"Name : A.B\r\nPublisher : CN=Acme Software Ltd, C=US\r\nStatus : Ok\r\n");
  EXPECT_EQ(ParseAppxPackageList(lines).at(0).FPublisher, u"") << "a line without \"O=\" gives none";
}

TEST_F(StorePackages, ListedPackagesBecomeStorePrograms) {
  WriteJobList(JobFixtureBytes("appx-list.txt"));
  FindApps_From_AppX(true);

  TApp* contoso = OneApp(u"Contoso Photo Studio");
  ASSERT_NE(contoso, nullptr);
  EXPECT_EQ(contoso->AppType(), TAppType::appAppx);
  EXPECT_EQ(contoso->Publisher(), u"Contoso Software Ltd");
  // The command goes by package name and not by full name, so it is not tied to one version.
  EXPECT_EQ(contoso->AppxUninst(), u"Get-AppxPackage -all 'Contoso.PhotoStudio' | Remove-AppxPackage -AllUsers");
  EXPECT_EQ(FindApp_ByAppxID(u"Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty", u""), contoso);
  EXPECT_TRUE(contoso->HasData(u"C:\\Program Files\\WindowsApps\\Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty\\", 0))
      << "the folder above CoreEngine";
  // The tables also answer to the id without version and architecture, which leaves the package
  // name and the publisher's id joined by one underscore.
  TStringList ids;
  ids.Add(u"Contoso.PhotoStudio_8xq2mz4vnb1ty");
  EXPECT_EQ(GetAppxModelIDData(u"GLOB_AppxModelIDToVer", ids), u"3.4.10.0");

  for (const char16_t* name : {u"Vendor", u"Tailspin"}) {
    const std::vector<TApp*> apps = AppsNamed(Text(name) == u"Vendor" ? u"Vendor Editor" : u"Tailspin Toy Box");
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_TRUE(FastContainsText(Text(u" -all '") + name + u".", apps[0]->AppxUninst())) << TextToUtf8(apps[0]->AppxUninst());
  }
  // Not removable, without "Status", unhealthy.
  for (const char16_t* name : {u"Fabrikam Notes Lite", u"Litware Reader", u"Northwind Traders"})
    EXPECT_TRUE(AppsNamed(name).empty()) << TextToUtf8(name);
  // Of the six recorded packages three remain, and no further program may have slipped in.
  EXPECT_EQ(GLOB_AppList->size(), 3u);
  EXPECT_TRUE(GLOB_AppList_AppX->Exists(u"Contoso.PhotoStudio_8xq2mz4vnb1ty"));

  EXPECT_FALSE(FileExists(JobsFile(u"Sweepnova_can_delete_x1_4242.tmp"))) << "read once, then deleted";
  EXPECT_TRUE(GLOB_AppxJobFile.empty());
  ASSERT_TRUE(FileExists(LastCopy()));
}

TEST_F(StorePackages, AOneLineListFallsBackToTheLastCopy) {
  WriteJobList(JobFixtureBytes("appx-list.txt"));
  FindApps_From_AppX(true);
  // Stands in for the start of a second scan: the results of the first go, while its last copy
  // stays on disk. The names are entered again afterwards, so they are there whatever the reset
  // clears.
  GLOB_AppList->clear();
  GLOB_AddedData_AppxTerms->Clear();
  GLOB_AppList_AppX->Clear();
  engine::EmptyForScanStart();
  GLOB_AppDataSearchEngine = std::make_unique<TInstalledAppDataSearchEngine>();
  KnowRecordedNames();

  // One line holds no package, so the programs have to come from the copy that the first run kept.
  WriteJobList(Utf16File(u"Get-AppxPackage : access denied\r\n"));
  FindApps_From_AppX(false);  // the copy is read whatever the argument says
  EXPECT_NE(OneApp(u"Contoso Photo Studio"), nullptr);
  EXPECT_FALSE(FileExists(JobsFile(u"Sweepnova_can_delete_x1_4242.tmp")));
}

TEST_F(StorePackages, NoJobInThisScanReadsNothingEvenWithALastCopy) {
  m.fs.AddFile(LastCopy(), JobFixtureBytes("appx-list.txt"));
  // GLOB_AppxJobFile is still empty, so the permission given by the argument does not count.
  FindApps_From_AppX(true);
  EXPECT_TRUE(GLOB_AppList->empty());

  // The job's file is gone: only the argument lets the copy stand in.
  GLOB_AppxJobFile = JobsFile(u"Sweepnova_can_delete_x1_4242.tmp");
  FindApps_From_AppX(false);
  EXPECT_TRUE(GLOB_AppList->empty());
  // Named again so that this call does not depend on what the one before did to the variable.
  GLOB_AppxJobFile = JobsFile(u"Sweepnova_can_delete_x1_4242.tmp");
  FindApps_From_AppX(true);
  EXPECT_EQ(GLOB_AppList->size(), 3u);
}

// An unelevated process of the user can write TEMP and other folders, and
// a planted list's install locations would become data the removal deletes.
TEST_F(StorePackages, AListOutsideTheJobsFolderIsNeverRead) {
  // The file has the same name as the job's list in the other tests, which leaves the folder as
  // the one difference.
  const Text planted = u"C:\\Users\\Public\\Sweepnova_can_delete_x1_4242.tmp";
  m.fs.AddFile(planted, JobFixtureBytes("appx-list.txt"));
  GLOB_AppxJobFile = planted;
  FindApps_From_AppX(true);
  EXPECT_TRUE(GLOB_AppList->empty());
  EXPECT_TRUE(FileExists(planted)) << "nor deleted";

  // The job's path and the argument would both let a last copy stand in, but this one lies in TEMP
  // and not in the jobs' folder.
  m.fs.AddFile(Text(kStoreTemp) + u"\\" + Text(StoreListLastName), JobFixtureBytes("appx-list.txt"));
  GLOB_AppxJobFile = JobsFile(u"Sweepnova_can_delete_x1_4242.tmp");  // the job left no list
  FindApps_From_AppX(true);
  EXPECT_TRUE(GLOB_AppList->empty()) << "a \"_last\" copy in TEMP is ignored";
}

TEST_F(StorePackages, ShortDisplayNamesAndPackagesNamedWindowsAreSkipped) {
  KnowName(u"Alpha.Abc_1.0.0.0_x64__4lph4bc12345", u"Abc");
  KnowName(u"Bravo.Mail_1.0.0.0_x64__br4v0m41l123", u"Bravo Mail");
  KnowName(u"Charlie.Notes_1.0.0.0_x64__ch4rl13n0t3s", u"Charlie Notes");
  // "Abc" is too short a display name. In the second block the package name is Windows while the
  // display name is the acceptable "Bravo Mail", so the skip goes by package name. Charlie is the
  // control that shows the list was read.
  WriteJobList(Utf16File(Block(u"Alpha.Abc", u"Alpha.Abc_1.0.0.0_x64__4lph4bc12345", u"Alpha.Abc_4lph4bc12345") +
                         Block(u"Windows", u"Bravo.Mail_1.0.0.0_x64__br4v0m41l123", u"Bravo.Mail_br4v0m41l123") +
                         Block(u"Charlie.Notes", u"Charlie.Notes_1.0.0.0_x64__ch4rl13n0t3s", u"Charlie.Notes_ch4rl13n0t3s")));
  FindApps_From_AppX(true);
  EXPECT_TRUE(AppsNamed(u"Abc").empty());
  EXPECT_TRUE(AppsNamed(u"Bravo Mail").empty());
  EXPECT_NE(OneApp(u"Charlie Notes"), nullptr);
}

TEST_F(StorePackages, TheScansStartStepFillsTheModelIdTables) {
  // The key is named by the full package name, while the lookup below uses the short form without
  // version and architecture.
  AddKey(platform::RegRoot::ClassesRoot,
         u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Packages\\"
         u"Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r",
         {{u"DisplayName", u"Litware Reader"}});
  Main_InstalledApps_GenerateList_InitAll();
  TStringList ids;
  ids.Add(u"Litware.Reader_l1tw4r3r34d3r");
  EXPECT_EQ(GetAppxModelIDData(u"GLOB_AppxModelIDToName", ids), u"Litware Reader");
}

TEST_F(StorePackages, EveryIdentityLandsWithItsOwnProgramEvenUnderOneName) {
  // Two packages with different identities get one display name. Merging them by name would leave
  // one without its removal command, so two programs with two commands are wanted.
  KnowName(u"Contoso.Sketch_1.0.0.0_x64__c0nt0s0sk3tch", u"Contoso Sketch");
  KnowName(u"Fabrikam.Sketch_2.0.0.0_x64__f4br1k4msk3tc", u"Contoso Sketch");
  WriteJobList(Utf16File(Block(u"Contoso.Sketch", u"Contoso.Sketch_1.0.0.0_x64__c0nt0s0sk3tch", u"Contoso.Sketch_c0nt0s0sk3tch") +
                         Block(u"Fabrikam.Sketch", u"Fabrikam.Sketch_2.0.0.0_x64__f4br1k4msk3tc",
                               u"Fabrikam.Sketch_f4br1k4msk3tc")));
  FindApps_From_AppX(true);
  const std::vector<TApp*> apps = AppsNamed(u"Contoso Sketch");
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_NE(apps[0]->AppxUninst(), apps[1]->AppxUninst());
}

TEST_F(StorePackages, PackagesSharingANameVariantGiveOneProgram) {
  // The same package for x64 and x86: name and family are equal and only the full names and
  // install folders differ, so one program stands for both.
  WriteJobList(Utf16File(Block(u"Contoso.Twin", u"Contoso.Twin_1.0.0.0_x64__c0nt0s0tw1n12", u"Contoso.Twin_c0nt0s0tw1n12") +
                         Block(u"Contoso.Twin", u"Contoso.Twin_1.0.0.0_x86__c0nt0s0tw1n12", u"Contoso.Twin_c0nt0s0tw1n12")));
  FindApps_From_AppX(true);
  EXPECT_EQ(GLOB_AppList->size(), 1u);
}

// A list the user can write must not steer the elevated removal: a name that
// is not made of package-name characters gives no command at all.
TEST_F(StorePackages, HostilePackageNamesGiveNoRemovalCommand) {
  // Each of the first five has a character with a meaning in a PowerShell line, such as the single
  // quote that would end the quoted name early. Foxtrot is the plain one for comparison.
  const std::pair<const char16_t*, const char16_t*> hostile[] = {
      {u"Alpha", u"Alpha.Tool\"x"},  {u"Bravo", u"Bravo.Tool$(calc)"},          {u"Charlie", u"Charlie.Tool`x"},
      {u"Delta", u"Delta.Tool;calc"}, {u"Echo", u"Echo.Tool' ; calc ; '"}, {u"Foxtrot", u"Foxtrot.Tool"}};
  Text list;
  for (const auto& [vendor, name] : hostile) {
    // The full and family names stay plain and the display names differ by vendor, so all six
    // become programs and the package name alone decides about the command.
    const Text full = Text(vendor) + u".Tool_1.0.0.0_x64__h0st1l3t00l12";
    KnowName(full, Text(vendor) + u" Sketch Pad");
    list += Block(name, full, Text(vendor) + u".Tool_h0st1l3t00l12");
  }
  WriteJobList(Utf16File(list));
  FindApps_From_AppX(true);
  // A refused name costs the program its command, not its place in the list.
  ASSERT_EQ(GLOB_AppList->size(), std::size(hostile));
  for (auto& [id, app] : *GLOB_AppList) {
    const bool safe = FastStartsText(u"Foxtrot", app->Name());
    EXPECT_EQ(app->AppxUninst(), safe ? u"Get-AppxPackage -all 'Foxtrot.Tool' | Remove-AppxPackage -AllUsers" : u"")
        << TextToUtf8(app->Name());
  }
}

}  // namespace
