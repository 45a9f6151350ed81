/*
 * Checks how registry traces of Store packages reach programs, and how programs are made from
 * packages the list did not deliver. A trace pass turns a key or value into a term such as a
 * folder, a family name or a class name; the trace then joins the owning program's data, or lands
 * in GLOB_FindAdd_NoHits, which Misses reads back. The failsafe pass takes registered packages and
 * package folders and names them from the id tables, which Know fills directly. Programs, misses
 * and tables are global, so the order of set-up, pass and check matters.
 */
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/model/store/AppxModelIDData.h"

namespace {

using platform::RegRoot;

constexpr TextView kTracePhotoFull = u"Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty";
// The same package without version and architecture, the form that the cloud store keys carry.
constexpr TextView kTracePhotoFamily = u"Contoso.PhotoStudio_8xq2mz4vnb1ty";

class StoreTraces : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    // The tests compare the whole list of misses, so one left from earlier would fail them.
    GLOB_FindAdd_NoHits->clear();
  }
  // The term and item of every trace that found no owner.
  static std::vector<std::pair<Text, Text>> Misses() {
    // Keeps the order in which the misses arose; the expected lists rely on it.
    std::vector<std::pair<Text, Text>> misses;
    for (const TAddDataIfExistsData& miss : *GLOB_FindAdd_NoHits) misses.emplace_back(miss.ExistingData, miss.NewData);
    return misses;
  }
  // The Store program of the photo package, as the package list makes it.
  static TApp* PhotoStudio() {
    // The path list is empty, so a test that needs the program to own a folder must add that
    // folder itself.
    TStringList paths;
    TApp* app = FindApp_AddOrGetApp(u"Contoso Photo Studio", u"Contoso Software Ltd", 0, paths, u"test",
                                    TAppType::appAppx);
    // Both forms are set, because some traces name the full package and others only its family.
    app->SetAppxPackageName1(kTracePhotoFull);
    app->SetAppxPackageName2(kTracePhotoFamily);
    return app;
  }
  // Puts a value straight into a table, so a test need not write the registry keys from which the
  // table would be built.
  static void Know(TextView table, TextView id, TextView value) {
    TStringList ids;
    ids.Add(Text(id));
    SetAppxModelIDData(table, ids, value);
  }
  // The order of the calls fixes the order of the misses that MachineTracesYieldTheirTerms
  // expects.
  static void RunTracePasses() {
    FindApps_Registry_DiskSnapshot();
    FindApps_Registry_Classes_AppX();
    FindApps_Registry_CategoryCache();
    FindApps_Registry_StateRepository();
    FindApps_Registry_Cloudstore();
    FindApps_Registry_BackgroundCapability();
  }
};

TEST_F(StoreTraces, MachineTracesYieldTheirTerms) {
  const Text category = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\InstallService\\State\\CategoryCache";
  // The first value yields its family name. The second has a category but no PackageFamilyName,
  // and no miss is expected for it.
  AddKey(RegRoot::LocalMachine, category,
         {{u"9NBLGGH4R32N", u"{\"PackageFamilyName\": \"Tailspin.ToyBox_r7k3tq9pz2m4c\", \"Category\": \"Games\"}"},
          {u"9WZDNCRFJ3TJ", u"{\"Category\": \"Tools\"}"}});
  // In the key name "?" stands for a backslash and the closing "*" is dropped: "program
  // files?Litware?Reader*" becomes "c:\program files\Litware\Reader\".
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\DiskSnapshot\\v2\\0\\program files?Litware?Reader*", {});
  // A path under users rather than program files; it is expected to yield no term.
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\DiskSnapshot\\v2\\0\\users?bob?Reader*", {});
  const Text capability =
      u"Software\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Notifications\\BackgroundCapability\\S-1-5-21\\";
  // The term is the class name before the "_", "AppX" and 32 characters. The next key has the same
  // layout but a short class name and yields nothing.
  AddKey(RegRoot::CurrentUser, capability + u"AppX1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d_r7k3tq9pz2m4c!App", {});
  AddKey(RegRoot::CurrentUser, capability + u"appxshort_r7k3tq9pz2m4c", {});
  RunTracePasses();

  const std::vector<std::pair<Text, Text>> want = {
      {u"c:\\program files\\Litware\\Reader\\",
       u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\DiskSnapshot\\v2\\0\\program files?Litware?Reader*\\"},
      {u"Tailspin.ToyBox_r7k3tq9pz2m4c", u"HKEY_LOCAL_MACHINE\\" + category + u"\\ : 9NBLGGH4R32N"},
      {u"AppX1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d",
       u"HKEY_CURRENT_USER\\" + capability + u"AppX1a2b3c4d5e6f7a8b9c0d1e2f3a4b5c6d_r7k3tq9pz2m4c!App\\"},
  };
  EXPECT_EQ(Misses(), want);
}

TEST_F(StoreTraces, StateRepositoryRowsStopAtTheirOwnedFolderAndPassOverShortApplicationParts) {
  TApp* app = PhotoStudio();
  const Text folder = u"C:\\Program Files\\WindowsApps\\Contoso.PhotoStudio_3.4.10.0_x64__8xq2mz4vnb1ty\\";
  m.fs.AddFolder(folder);
  // The program must own the folder before the pass runs, since the first row is matched by its
  // InstalledLocation.
  app->AddData(folder, TPathType::ptDir, u"test", true);
  const Text cache = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\AppModel\\StateRepository\\Cache\\";
  // The row points at two packages: the folder is Contoso's, the full name Tailspin's. The folder
  // is matched first, so the name must not turn up as a miss.
  AddKey(RegRoot::LocalMachine, cache + u"Package\\Data\\1a",
         {{u"InstalledLocation", folder.c_str()}, {u"PackageFullName", u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c"}});
  AddKey(RegRoot::LocalMachine, cache + u"Application\\Data\\2b",
         {{u"Executable", u"Reader\\LitReader.exe"},
          {u"ApplicationUserModelId", u"Litware.Reader_l1tw4r3r34d3r!App"},
          {u"PackageFamilyName", u"Litware.Reader_l1tw4r3r34d3r"}});
  FindApps_Registry_StateRepository();

  EXPECT_TRUE(app->HasData(u"HKEY_LOCAL_MACHINE\\" + cache + u"Package\\Data\\1a\\", 0));
  const Text row = u"HKEY_LOCAL_MACHINE\\" + cache + u"Application\\Data\\2b\\";
  // The family name stands in two values of the row but is expected once, after the executable.
  const std::vector<std::pair<Text, Text>> want = {{u"Reader\\LitReader.exe", row},
                                                   {u"Litware.Reader_l1tw4r3r34d3r", row}};
  EXPECT_EQ(Misses(), want) << "the owned row offers nothing more; \"App\" is too short an application part";
  // Besides offering terms, the pass records the row's executable under its family name.
  TStringList ids;
  ids.Add(u"Litware.Reader_l1tw4r3r34d3r");
  EXPECT_EQ(GetAppxModelIDData(u"GLOB_AppxModelIDToExe", ids), u"Reader\\LitReader.exe");
}

TEST_F(StoreTraces, CloudstoreKeysOfOnePackageGoToItsProgram) {
  TApp* app = PhotoStudio();
  const Text store = u"Software\\Microsoft\\Windows\\Currentversion\\Cloudstore\\Store\\Defaultaccount\\";
  // The id follows the last "$". Without "!App" it is the family name that PhotoStudio sets as its
  // second package name.
  const Text keys[] = {store + u"Cloud\\windows.data\\$de${1a2b}$Contoso.PhotoStudio_8xq2mz4vnb1ty!App",
                       store + u"Cloud\\windows.tiles\\$de${3c4d}$Contoso.PhotoStudio_8xq2mz4vnb1ty!App"};
  for (const Text& key : keys) AddKey(RegRoot::CurrentUser, key, {});
  FindApps_Registry_Cloudstore();
  for (const Text& key : keys) EXPECT_TRUE(app->HasData(u"HKEY_CURRENT_USER\\" + key + u"\\", 0)) << TextToUtf8(key);
}

TEST_F(StoreTraces, StoreClassesGiveTheirProgramsPublisherAndClassKeyOrMakeOne) {
  // Starts with an empty publisher, so the one checked below can only come from the class with the
  // same application name.
  TApp* known = FindApp_AddOrGetApp(u"Toyboxer", u"", 1, TStringList(), u"test", TAppType::appNormal);
  ASSERT_NE(known, nullptr);
  AddKey(RegRoot::ClassesRoot, u"AppXaaaa1111bbbb2222cccc3333dddd4444\\Application",
         {{u"ApplicationName", u"Toyboxer"}, {u"ApplicationCompany", u"Tailspin Toys Ltd"}});
  // The company is Windows itself, so no program may be made from this class.
  AddKey(RegRoot::ClassesRoot, u"AppXeeee5555ffff6666aaaa7777bbbb8888\\Application",
         {{u"ApplicationName", u"Windows Tool"}, {u"ApplicationCompany", u"Microsoft Windows"}});
  // Written under the user's Software\Classes but expected as HKEY_CLASSES_ROOT, the root that
  // merges the machine's and the user's classes.
  AddKey(RegRoot::CurrentUser, u"Software\\Classes\\AppXcccc9999dddd0000eeee1111ffff2222\\Application",
         {{u"ApplicationName", u"Sketchwise"}, {u"ApplicationCompany", u"Fabrikam Inc"}});
  FindApps_Registry_Classes_AppX();

  EXPECT_EQ(known->Publisher(), u"Tailspin Toys Ltd");
  EXPECT_TRUE(FastSameText(known->AppxClassKey(), u"AppXaaaa1111bbbb2222cccc3333dddd4444"));
  EXPECT_TRUE(AppsNamed(u"Windows Tool").empty());
  TApp* made = OneApp(u"Sketchwise");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->AppType(), TAppType::appAppx);
  EXPECT_TRUE(made->HasData(u"HKEY_CLASSES_ROOT\\AppXcccc9999dddd0000eeee1111ffff2222\\", 0));
}

TEST_F(StoreTraces, OnlyANormalScanReadsTheTraces) {
  // The same key yields a miss in MachineTracesYieldTheirTerms, so an empty list here is due to
  // the scan mode.
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\DiskSnapshot\\v2\\0\\program files?Litware?Reader*", {});
  AddKey(RegRoot::ClassesRoot, u"AppXcccc9999dddd0000eeee1111ffff2222\\Application",
         {{u"ApplicationName", u"Fabrikam Sketch Pad"}, {u"ApplicationCompany", u"Fabrikam Inc"}});
  AddKey(RegRoot::ClassesRoot,
         u"Extensions\\ContractId\\Windows.Launch\\PackageId\\Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r\\ActivatableClassId\\App", {});
  // With the name known the failsafe has what it needs to make a program; only the mode may hold
  // it back.
  Know(u"GLOB_AppxModelIDToName", u"Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r", u"Litware Reader");
  // Nothing is reset between the rounds, so output from any one of the three modes fails the
  // checks after the loop.
  for (TScanMode mode : {TScanMode::smFast, TScanMode::smFaster, TScanMode::smInstant}) {
    GLOB_ScanMode = mode;
    RunTracePasses();
    FindApps_From_AppX_Failsafe();
  }
  EXPECT_TRUE(Misses().empty());
  EXPECT_TRUE(GLOB_AppList->empty());
}

TEST_F(StoreTraces, TheFailsafeMakesProgramsOfRegisteredPackagesTheListMissed) {
  const Text packages = u"Extensions\\ContractId\\Windows.Launch\\PackageId\\";
  const char16_t* registered[] = {u"Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r",
                                  u"Contoso.Calendar_2.0.0.0_x64__8wekyb3d8bbwe",  // Windows' own publisher id
                                  u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c"};
  // Each package gets a name, "Named Litware.Reader" for the first, so a program that is absent
  // below was left out by a rule and not for want of a name.
  for (const char16_t* name : registered) {
    AddKey(RegRoot::ClassesRoot, packages + name + u"\\ActivatableClassId\\App", {});
    Know(u"GLOB_AppxModelIDToName", name, u"Named " + Text(name).substr(0, Text(name).find(u'_')));
  }
  GLOB_AppList_AppX->Add(u"Tailspin.ToyBox_1.0.2.0_neutral__r7k3tq9pz2m4c");  // the list delivered it
  // This package has no registry key; its full name can only be read from the last part of the
  // folder.
  GLOB_PackageDirs->Add(u"C:\\Program Files\\WindowsApps\\Northwind.Traders_1.1.0.0_x64__n0rthw1nd7r4d\\");
  Know(u"GLOB_AppxModelIDToName", u"Northwind.Traders_1.1.0.0_x64__n0rthw1nd7r4d", u"Northwind Traders");
  FindApps_From_AppX_Failsafe();

  TApp* reader = OneApp(u"Named Litware.Reader");
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->AppType(), TAppType::appAppx);
  // The command carries the full name, version included, within single quotes.
  EXPECT_EQ(reader->AppxUninst(),
            u"Get-AppxPackage -all 'Litware.Reader_5.1.0.0_x64__l1tw4r3r34d3r' | Remove-AppxPackage -AllUsers");
  EXPECT_NE(OneApp(u"Northwind Traders"), nullptr) << "from its package folder";
  EXPECT_TRUE(AppsNamed(u"Named Contoso.Calendar").empty());
  EXPECT_TRUE(AppsNamed(u"Named Tailspin.ToyBox").empty());
}

// A class key under the user's hive is the user's to write: a package name
// there that is not made of package-name characters gives no command.
TEST_F(StoreTraces, HostilePackageNamesInClassKeysGiveNoCommand) {
  const Text packages = u"Extensions\\ContractId\\Windows.Launch\\PackageId\\";
  const char16_t* hostile[] = {u"Litware.Reader$(calc)_5.1.0.0_x64__l1tw4r3r34d3r",
                               u"Alpha.Tool\"x_1.0.0.0_x64__h0st1l3t00l12", u"Bravo.Tool`x_1.0.0.0_x64__h0st1l3t00l12",
                               u"Charlie.Tool;x_1.0.0.0_x64__h0st1l3t00l12", u"Delta.Tool\nx_1.0.0.0_x64__h0st1l3t00l12",
                               // Passes the package-name test, not the command's character set.
                               u"Golf.Tool~x_1.0.0.0_x64__h0st1l3t00l12"};
  // Numbers the names from 1 to 6, so that two of these packages cannot be taken for the same
  // program.
  int32_t n = 0;
  for (const char16_t* name : hostile) {
    AddKey(RegRoot::ClassesRoot, packages + name, {});
    Know(u"GLOB_AppxModelIDToName", name, u"Hostile Sketch Pad " + IntToStr(++n));
  }
  // The counterpart with an ordinary name and the same publisher id: it shows that the publisher
  // is not what holds the others back.
  AddKey(RegRoot::ClassesRoot, packages + u"Echo.Tool_1.0.0.0_x64__h0st1l3t00l12", {});
  Know(u"GLOB_AppxModelIDToName", u"Echo.Tool_1.0.0.0_x64__h0st1l3t00l12", u"Plain Sketch Pad");
  FindApps_From_AppX_Failsafe();
  ASSERT_NE(OneApp(u"Plain Sketch Pad"), nullptr);
  // Seven packages are registered. Five names are refused outright, which leaves Echo.Tool and the
  // one with "~".
  EXPECT_EQ(GLOB_AppList->size(), 2u) << "the plain one and the one the command builder alone refuses";
  for (auto& [id, app] : *GLOB_AppList) {
    const bool plain = app->Name() == u"Plain Sketch Pad";
    // The plain program must have a removal command and the other must not, so emptiness is
    // compared with the negation.
    EXPECT_EQ(app->AppxUninst().empty(), !plain) << TextToUtf8(app->Name());
  }
}

}  // namespace
