// Six programs with overlapping names (a product and its professional
// edition, a program and its updater),
// each with the services, firewall rules, startup entries, application paths,
// usage records and clients that real programs leave, beside Windows' own and
// shared ones: after every registry pass of the services and fixed-key
// families, no program holds another's item or a shared one. The same machine,
// its programs installed by uninstall entries and given the shortcuts, user
// folders, vendor keys, usage records, crash reports, browser settings,
// class registrations and the traces in Windows' own places (temp, prefetch,
// installer and icon caches, PATH, policies) that the earlier passes read,
// goes through a whole scan with the same outcome.
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/discovery/PackagedSourcesMachine.h"
#include "engine/discovery/RegistryPassTestBase.h"
#include "engine/discovery/fixedkeys/FixedKeyPasses.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/system/SystemPasses.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "support/EngineStart.h"
#include "support/FreshRun.h"
#include "support/ScanResultLines.h"
#include "WindowsPlacesTraces.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

struct TOwnedProgram {
  const char16_t* FName;
  const char16_t* FPublisher;
  const char16_t* FFolder;  // with the closing "\"
  const char16_t* FExe;
  const char16_t* FService;
};

const TOwnedProgram kOwnedPrograms[] = {
    {u"Acme Writer", u"Acme Software", u"C:\\Program Files\\Acme\\Writer\\", u"acmewriter.exe", u"AcmeWriterSvc"},
    {u"Acme Writer Pro", u"Acme Software", u"C:\\Program Files\\Acme\\Writer Pro\\", u"acmewriterpro.exe", u"AcmeWriterProSvc"},
    {u"Harborlight Sync", u"Harborlight", u"C:\\Program Files\\Harborlight\\Sync\\", u"hsync.exe", u"HarborlightSync"},
    {u"Harborlight Sync Updater", u"Harborlight", u"C:\\Program Files\\Harborlight\\Updater\\", u"hsupdate.exe",
     u"HarborlightUpdate"},
    {u"Quillpad", u"Quill Labs", u"C:\\Program Files (x86)\\Quillpad\\", u"quillpad.exe", u"QuillpadHelper"},
    {u"Tidewater Mail", u"Tidewater Labs", u"C:\\Program Files\\Tidewater Mail\\", u"tidemail.exe", u"TidewaterMail"},
};

constexpr TextView kServicesKey = u"SYSTEM\\CurrentControlSet\\Services\\";
constexpr TextView kRulesKey = u"SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\FirewallRules";
constexpr TextView kRunKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr TextView kApprovedKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr TextView kAppPathsKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr TextView kStoreKey =
    u"Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Store";
constexpr TextView kBamKey = u"SYSTEM\\CurrentControlSet\\Services\\bam\\State\\UserSettings\\S-1-5-21-1001";

class RegistrySourcesOwnership : public RegistryPassTestBase {
 protected:
  // The item and the index of its program; -1 for Windows' own and shared items.
  struct TSource {
    Text FItem;
    int32_t FOwner;
  };

  void SetUp() override {
    RegistryPassTestBase::SetUp();
    for (size_t i = 0; i < std::size(kOwnedPrograms); ++i) Install(kOwnedPrograms[i], static_cast<int32_t>(i));
    AddWindowsOwn();
  }

  // A whole scan finds the programs by their uninstall entries instead.
  virtual bool CreatesPrograms() const { return true; }

  void Install(const TOwnedProgram& p, int32_t index) {
    const Text exe = Text(p.FFolder) + p.FExe;
    m.fs.AddFile(exe, "MZ");
    if (CreatesPrograms()) {
      TApp* app = AddApp(p.FName, p.FPublisher, p.FFolder);
      ASSERT_NE(app, nullptr);
      app->SetMainExeFile(exe, u"test", true);
      FApps.push_back(app);
    }

    const Text service = Text(kServicesKey) + p.FService;
    AddKey(RegRoot::LocalMachine, service, {{u"ImagePath", (u"\"" + exe + u"\" /service").c_str()}});
    Expect(RegKeyItem(RegRoot::LocalMachine, service), index);
    const Text rule = Text(u"{") + p.FService + u"-In}";
    m.reg.SetValue(RegRoot::LocalMachine, kRulesKey,
                   RegValue::Sz(rule, u"v2.30|Action=Allow|Active=TRUE|Dir=In|App=" + exe + u"|Name=" + p.FName + u"|"));
    Expect(RegValueItem(RegKeyItem(RegRoot::LocalMachine, kRulesKey), rule), index);
    m.reg.SetValue(RegRoot::CurrentUser, kRunKey, RegValue::Sz(p.FName, u"\"" + exe + u"\" /tray"));
    Expect(RegValueItem(RegKeyItem(RegRoot::CurrentUser, kRunKey), p.FName), index);
    m.reg.SetValue(RegRoot::CurrentUser, kApprovedKey, RegValue::Binary(p.FName, {2, 0, 0, 0}));
    Expect(RegValueItem(RegKeyItem(RegRoot::CurrentUser, kApprovedKey), p.FName), index);
    AddKey(RegRoot::LocalMachine, Text(kAppPathsKey) + p.FExe, {{u"", exe.c_str()}, {u"Path", p.FFolder}});
    Expect(RegKeyItem(RegRoot::LocalMachine, Text(kAppPathsKey) + p.FExe), index);
    m.reg.SetValue(RegRoot::CurrentUser, kStoreKey, RegValue::Binary(exe, {1}));
    Expect(RegValueItem(RegKeyItem(RegRoot::CurrentUser, kStoreKey), exe), index);
    const Text device = u"\\Device\\HarddiskVolume3\\" + exe.substr(3);
    m.reg.SetValue(RegRoot::LocalMachine, kBamKey, RegValue::Binary(device, {1, 2, 3, 4, 5, 6, 7, 8}));
    Expect(RegValueItem(RegKeyItem(RegRoot::LocalMachine, kBamKey), device), index);
  }

  void AddWindowsOwn() {
    const std::pair<const char16_t*, const char16_t*> services[] = {
        {u"wuauserv", u"%SystemRoot%\\system32\\svchost.exe -k netsvcs -p"},
        {u"Winmgmt", u"%SystemRoot%\\system32\\svchost.exe -k netsvcs -p"},
        {u"CommonUpdater", u"C:\\Program Files\\Common Files\\Shared Updater\\updater.exe"}};
    // Windows' own services name a program in their description only by accident.
    for (const auto& [name, image] : services) {
      AddKey(RegRoot::LocalMachine, Text(kServicesKey) + name,
             {{u"ImagePath", image}, {u"Description", u"Keeps shared components up to date"}});
      Expect(RegKeyItem(RegRoot::LocalMachine, Text(kServicesKey) + name), -1);
    }
    // A storage filter whose description names a program: Windows cannot start without it.
    const Text filter = Text(kServicesKey) + u"acmefilter";
    AddKey(RegRoot::LocalMachine, filter,
           {{u"ImagePath", u"System32\\drivers\\acmefilter.sys"}, {u"Description", u"Acme Writer Pro volume filter"}});
    m.reg.SetValue(RegRoot::LocalMachine, filter, RegValue::Dword(u"Start", 0));
    m.reg.SetValue(RegRoot::LocalMachine, filter, RegValue::Dword(u"Type", 2));
    Expect(RegKeyItem(RegRoot::LocalMachine, filter), -1);
    for (const auto& [name, rule] : {std::pair{u"CoreNet-DHCP-In", u"v2.30|Action=Allow|App=%SystemRoot%\\system32\\svchost.exe|Name=@FirewallAPI.dll,-25301|"},
                                     std::pair{u"{Photos}", u"v2.30|Action=Allow|App=C:\\Program Files\\WindowsApps\\p.exe|Name=@{Microsoft.Windows.Photos}|"}}) {
      m.reg.SetValue(RegRoot::LocalMachine, kRulesKey, RegValue::Sz(name, rule));
      Expect(RegValueItem(RegKeyItem(RegRoot::LocalMachine, kRulesKey), name), -1);
    }
    m.reg.SetValue(RegRoot::CurrentUser, kRunKey, RegValue::Sz(u"SecurityHealth", u"%windir%\\system32\\SecurityHealthSystray.exe"));
    Expect(RegValueItem(RegKeyItem(RegRoot::CurrentUser, kRunKey), u"SecurityHealth"), -1);
    AddKey(RegRoot::LocalMachine, Text(kAppPathsKey) + u"wmplayer.exe",
           {{u"", u"%ProgramFiles%\\Windows Media Player\\wmplayer.exe"}, {u"Path", u"%ProgramFiles%\\Windows Media Player"}});
    Expect(RegKeyItem(RegRoot::LocalMachine, Text(kAppPathsKey) + u"wmplayer.exe"), -1);
    for (const char16_t* shared : {u"C:\\Program Files\\Common Files\\Acme\\acmeshared.exe", u"C:\\Windows\\explorer.exe"}) {
      m.reg.SetValue(RegRoot::CurrentUser, kStoreKey, RegValue::Binary(shared, {1}));
      Expect(RegValueItem(RegKeyItem(RegRoot::CurrentUser, kStoreKey), shared), -1);
    }
    const Text explorer = u"\\Device\\HarddiskVolume3\\Windows\\explorer.exe";
    m.reg.SetValue(RegRoot::LocalMachine, kBamKey, RegValue::Binary(explorer, {1}));
    Expect(RegValueItem(RegKeyItem(RegRoot::LocalMachine, kBamKey), explorer), -1);
    AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Clients\\Contacts\\Address Book", {{u"", u"Address Book"}});
    Expect(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Contacts\\Address Book\\", -1);
  }

  static void RunThePasses() {
    FindApps_Registry_Software_Clients();
    FindApps_Registry_AutoplayHandlers();
    FindApps_Registry_FirewallPolicy();
    FindApps_Registry_Services();
    FindApps_Registry_BAM();
    FindApps_Registry_By_EntryNames();
    FindApps_Registry_By_EntryValues();
    FindApps_Registry_By_TopKey();
    FindApps_Registry_By_FullSubKeyContent();
  }
  void Expect(Text item, int32_t owner) { FSources.push_back({std::move(item), owner}); }

  // Potential data that several programs claim, the owner among them, is not wrong:
  // the removal asks before it takes such an item.
  void ExpectEachItemWithItsOwnerOnly(const std::vector<Text>& unchecked = {}) {
    // A program the scan did not list holds nothing.
    const auto sourceOf = [](const TApp* app, const Text& item) {
      const Text source = app ? app->GetDataSource(item) : Text();
      return source == u"(unknown)" ? Text() : source;
    };
    const auto isPotential = [](const TApp& app, const Text& item) {
      const Text lower = FastLowerCase(item);
      for (const TItemList* list : {&app.PotDataDirs(), &app.PotDataFiles(), &app.PotDataKeys(), &app.PotDataEntries()})
        if (list->IndexOf(lower) >= 0) return true;
      return false;
    };
    int32_t ownedFound = 0, owned = 0;
    for (const TSource& source : FSources) {
      if (std::find(unchecked.begin(), unchecked.end(), source.FItem) != unchecked.end()) continue;
      TApp* ownerApp = source.FOwner < 0 ? nullptr : FApps[static_cast<size_t>(source.FOwner)];
      Text ownSource = sourceOf(ownerApp, source.FItem);
      // A folder inside one its program holds goes with that folder.
      if (ownerApp && ownSource.empty())
        if (const Text around = ownerApp->HasDataEx(source.FItem, 0); !around.empty()) ownSource = u"inside " + around;
      for (size_t p = 0; p < FApps.size(); ++p) {
        const Text other = sourceOf(FApps[p], source.FItem);
        if (static_cast<int32_t>(p) == source.FOwner || other.empty()) continue;
        if (ownerApp && isPotential(*FApps[p], source.FItem) && isPotential(*ownerApp, source.FItem))
          continue;
        ADD_FAILURE() << TextToUtf8(source.FItem) << " went to " << TextToUtf8(FApps[p]->Name()) << " ("
                      << TextToUtf8(other) << "), its owner has '" << TextToUtf8(ownSource) << "'";
      }
      // A known miss still goes to nobody else.
      if (source.FOwner < 0 || (ownSource.empty() && std::find(FMissedPackagedItems.begin(), FMissedPackagedItems.end(),
                                                               source.FItem) != FMissedPackagedItems.end()))
        continue;
      ++owned;
      if (!ownSource.empty()) ++ownedFound;
      else ADD_FAILURE() << TextToUtf8(source.FItem) << " went to no program";
    }
    EXPECT_EQ(ownedFound, owned) << "every program finds its own items";
  }

  std::vector<TApp*> FApps;
  std::vector<TSource> FSources;
  std::vector<Text> FMissedPackagedItems;
};

TEST_F(RegistrySourcesOwnership, NoProgramHoldsAnothersItemOrASharedOne) {
  RunThePasses();
  ExpectEachItemWithItsOwnerOnly();
}

// The programs as their installers leave them, found by a whole scan, each
// also with the traces that the earlier passes read; beside them the maker's
// shared folders and keys and Windows' own traces of the same kinds.
class WholeScanSourcesOwnership : public RegistrySourcesOwnership {
 protected:
  bool CreatesPrograms() const override { return false; }

  void SetUp() override {
    StartEngineAsTheProgramDoes();
    RegistrySourcesOwnership::SetUp();
    m.fs.AddFolder(kCommonPrograms);
    for (size_t i = 0; i < std::size(kOwnedPrograms); ++i) AddTraces(kOwnedPrograms[i], static_cast<int32_t>(i));
    AddSharedTraces();
    AddWindowsPlacesTraces();
    AddPackagedSources();
    // The program starts on the installed machine: the class names at the
    // root of the hive are what tell a class key such as
    // "HarborlightUpdate.Document" from a Store package's name.
    InitRegistryPackageNamesTree();
    InitClassesRootKeyNamesTree();
    ForgetWhatTheRunKept();
  }
  // Later tests see the empty machine's start-up sets again.
  void TearDown() override {
    RegistrySourcesOwnership::TearDown();
    platform::FakeMachine empty;
    const platform::ScopedMachine scoped(empty);
    InitRegistryPackageNamesTree();
    InitClassesRootKeyNamesTree();
    ForgetWhatTheRunKept();
  }

  // Store packages, Windows Installer products, platform libraries and
  // portable copies, each program after those of the table.
  void AddPackagedSources() {
    using namespace packaged_sources;
    for (const TSourceFamily& family :
         {AddStorePackages(m), AddInstallerProducts(m), AddPlatformLibrariesAndPortableCopies(m)}) {
      const int32_t first = static_cast<int32_t>(std::size(kOwnedPrograms) + FPackagedPrograms.size());
      FPackagedPrograms.insert(FPackagedPrograms.end(), family.FPrograms.begin(), family.FPrograms.end());
      for (const TOwnedItem& item : family.FItems) {
        if (item.FKnownMiss) FMissedPackagedItems.push_back(item.FItem);
        const auto named = std::find(family.FPrograms.begin(), family.FPrograms.end(), item.FOwner);
        Expect(item.FItem, item.FOwner.empty() ? -1 : first + static_cast<int32_t>(named - family.FPrograms.begin()));
      }
    }
  }

  void AddTraces(const TOwnedProgram& p, int32_t index) {
    const Text folder = TrimTrailingBackslashes(p.FFolder);
    const Text exe = Text(p.FFolder) + p.FExe;
    m.fs.AddFile(Text(p.FFolder) + u"uninst.exe", "MZ");
    AddEntry(p.FName, {{u"DisplayName", p.FName},
                       {u"Publisher", p.FPublisher},
                       {u"InstallLocation", folder.c_str()},
                       {u"DisplayIcon", exe.c_str()},
                       {u"UninstallString", (u"\"" + Text(p.FFolder) + u"uninst.exe\"").c_str()}});
    Expect(Text(kMachineRoot) + Text(kUninstallKey) + p.FName + u"\\", index);

    const Text link = Text(kCommonPrograms) + p.FName + u".lnk";
    ASSERT_EQ(m.links.Write(link, platform::ShellLinkInfo{exe, u"", u""}), platform::Status::Ok);
    Expect(link, index);

    const Text settings = Text(kRoaming) + FirstWordOf(p.FPublisher) + u"\\" + p.FName + u"\\";
    m.fs.AddFile(settings + u"settings.ini", "[Main]");
    Expect(settings, index);

    const Text vendorKey = u"Software\\" + Text(p.FPublisher) + u"\\" + p.FName;
    AddKey(RegRoot::CurrentUser, vendorKey, {{u"Language", u"en"}, {u"LastFolder", folder.c_str()}});
    Expect(Text(kUserRoot) + vendorKey + u"\\", index);

    const Text friendly = exe + u".FriendlyAppName";
    m.reg.SetValue(RegRoot::ClassesRoot, kMuiCacheKey, RegValue::Sz(friendly, p.FName));
    Expect(RegValueItem(RegKeyItem(RegRoot::ClassesRoot, kMuiCacheKey), friendly), index);

    const Text progId = Text(p.FService) + u".Document";
    AddKey(RegRoot::ClassesRoot, progId + u"\\shell\\open\\command", {{u"", (u"\"" + exe + u"\" \"%1\"").c_str()}});
    Expect(RegKeyItem(RegRoot::ClassesRoot, progId), index);

    m.reg.SetValue(RegRoot::LocalMachine, kBrowserEmulationKey, RegValue::Dword(p.FExe, 11001));
    Expect(RegValueItem(RegKeyItem(RegRoot::LocalMachine, kBrowserEmulationKey), p.FExe), index);

    // The report archive is shared data: its owner takes the report without keeping it.
    const Text report = Text(kReportArchive) + u"AppCrash_" + p.FExe + u"_5f1c2e9a\\";
    m.fs.AddFile(report + u"Report.wer", "Version=1");
    Expect(report, -1);
  }

  void AddSharedTraces() {
    // The maker's folders and keys hold two programs' traces: neither may take them whole.
    m.fs.AddFile(u"C:\\Program Files\\Common Files\\Acme\\acmeshared.dll", "MZ");
    Expect(u"C:\\Program Files\\Common Files\\Acme\\", -1);
    Expect(Text(kRoaming) + u"Acme\\", -1);
    Expect(Text(kRoaming) + u"Harborlight\\", -1);
    AddKey(RegRoot::CurrentUser, u"Software\\Acme Software", {{u"Region", u"eu"}});
    Expect(Text(kUserRoot) + u"Software\\Acme Software\\", -1);
    // Windows' own traces of the same kinds.
    const Text notepad = Text(kCommonPrograms) + u"Accessories\\Notepad.lnk";
    m.fs.AddFolder(Text(kCommonPrograms) + u"Accessories");
    m.fs.AddFile(u"C:\\Windows\\System32\\notepad.exe", "MZ");
    ASSERT_EQ(m.links.Write(notepad, platform::ShellLinkInfo{u"C:\\Windows\\System32\\notepad.exe", u"", u""}),
              platform::Status::Ok);
    Expect(notepad, -1);
    const Text friendly = u"C:\\Windows\\System32\\notepad.exe.FriendlyAppName";
    m.reg.SetValue(RegRoot::ClassesRoot, kMuiCacheKey, RegValue::Sz(friendly, u"Notepad"));
    Expect(RegValueItem(RegKeyItem(RegRoot::ClassesRoot, kMuiCacheKey), friendly), -1);
    const Text report = Text(kReportArchive) + u"AppCrash_explorer.exe_0a1b2c3d\\";
    m.fs.AddFile(report + u"Report.wer", "Version=1");
    Expect(report, -1);
  }

  void AddWindowsPlacesTraces() {
    const windows_places::TExpect expect = [this](Text item, int32_t owner) { Expect(std::move(item), owner); };
    windows_places::SetTempVariables(m);
    for (size_t i = 0; i < std::size(kOwnedPrograms); ++i)
      windows_places::AddTraces(m, kOwnedPrograms[i], static_cast<int32_t>(i), expect);
    windows_places::SetPath(m,
                            {{u"C:\\Program Files\\Tidewater Mail\\bin", 5},
                             {u"C:\\Program Files (x86)\\Quillpad\\bin", 4},
                             {u"C:\\Program Files\\Acme\\Writer Pro\\bin", 1},
                             {u"C:\\Program Files\\Common Files\\Acme", -1},
                             {u"C:\\Windows\\System32", -1}},
                            expect);
    Expect(u"C:\\Program Files\\Acme\\", -1);
    windows_places::AddSharedTraces(m, expect);
  }

  // The programs the scan found, in the order of the table.
  void FindScannedPrograms() {
    for (const TOwnedProgram& p : kOwnedPrograms) {
      TApp* app = OneApp(p.FName);
      ASSERT_NE(app, nullptr);
      FApps.push_back(app);
    }
    for (const Text& name : FPackagedPrograms) FApps.push_back(OneApp(name));  // a miss fails in OneApp
  }
  std::vector<Text> FPackagedPrograms;

  static constexpr TextView kBrowserEmulationKey =
      u"SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
  static Text FirstWordOf(TextView text) { return Text(text.substr(0, text.find(u' '))); }

  static constexpr TextView kUninstallKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  static constexpr TextView kCommonPrograms = u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";
  static constexpr TextView kRoaming = u"C:\\Users\\User\\AppData\\Roaming\\";
  static constexpr TextView kMuiCacheKey = u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";
  static constexpr TextView kReportArchive = u"C:\\Users\\User\\AppData\\Local\\Microsoft\\Windows\\WER\\ReportArchive\\";


  // Known misses, given to nobody. The updater's browser setting names only
  // its executable, and "hsupdate" ends in "update", so it is no search term
  // of any program. A prefetch file is taken only when its executable's name
  // is one of its program's name words: "hsync", "hsupdate" and "tidemail" are not.
  static std::vector<Text> KnownMisses() {
    std::vector<Text> misses{RegValueItem(RegKeyItem(RegRoot::LocalMachine, kBrowserEmulationKey), u"hsupdate.exe")};
    for (const char16_t* exe : {u"HSYNC.EXE", u"HSUPDATE.EXE", u"TIDEMAIL.EXE"})
      misses.push_back(Text(windows_places::kPrefetch) + exe + u"-1A2B3C4D.pf");
    misses.push_back(MakersTempFolder());
    return misses;
  }
  // Checked on its own: offered to the maker's two programs, as the temp pass
  // offers a folder named after a publisher, and held by none.
  static Text MakersTempFolder() { return Text(windows_places::kUserTemp) + u"Harborlight\\"; }

  void ScanAndFindThePrograms() {
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    FindScannedPrograms();
    ASSERT_EQ(FApps.size(), std::size(kOwnedPrograms) + FPackagedPrograms.size());
  }
};

TEST_F(WholeScanSourcesOwnership, AWholeScanLeavesEveryItemWithItsProgramAndSharedOnesWithNone) {
  ScanAndFindThePrograms();
  ExpectEachItemWithItsOwnerOnly(KnownMisses());
  const Text makerTemp = FastLowerCase(MakersTempFolder());
  for (size_t p = 0; p < FApps.size(); ++p) {
    if (!FApps[p]) continue;
    EXPECT_EQ(FApps[p]->PotDataDirs().IndexOf(makerTemp) >= 0, p == 2 || p == 3) << TextToUtf8(FApps[p]->Name());
    EXPECT_LT(FApps[p]->Dirs().IndexOf(makerTemp), 0) << TextToUtf8(FApps[p]->Name());
  }
}

// What a removal offers is the potential lists themselves: a sibling's
// settings key, the updater's usage record and the maker's folder and key
// that hold both programs' data are in no other program's.
TEST_F(WholeScanSourcesOwnership, NoSiblingKeepsAnotherProgramsItemOrTheMakersSharedOneAsPotentialData) {
  ScanAndFindThePrograms();
  const std::pair<Text, int32_t> offeredWrongly[] = {
      {Text(kUserRoot) + u"Software\\Acme Software\\Acme Writer\\", 0},
      {Text(kUserRoot) + u"Software\\Acme Software\\Acme Writer Pro\\", 1},
      {Text(kUserRoot) + u"Software\\Harborlight\\Harborlight Sync\\", 2},
      {RegValueItem(RegKeyItem(RegRoot::ClassesRoot, kMuiCacheKey),
                    u"C:\\Program Files\\Harborlight\\Updater\\hsupdate.exe.FriendlyAppName"),
       3},
      {Text(kRoaming) + u"Harborlight\\", -1},
      {Text(kUserRoot) + u"Software\\Acme Software\\", -1}};
  for (const auto& [item, owner] : offeredWrongly)
    for (size_t p = 0; p < FApps.size(); ++p) {
      if (static_cast<int32_t>(p) == owner || !FApps[p]) continue;
      for (const TItemList* list : {&FApps[p]->PotDataDirs(), &FApps[p]->PotDataFiles(), &FApps[p]->PotDataKeys(),
                                      &FApps[p]->PotDataEntries()})
        EXPECT_LT(list->IndexOf(FastLowerCase(item)), 0)
            << TextToUtf8(item) << " is potential data of " << TextToUtf8(FApps[p]->Name());
    }
  ExpectEachItemWithItsOwnerOnly(KnownMisses());
}

// What one scan keeps for the next (the known-names search, the run's memos)
// must not move any item on a re-scan.
TEST_F(WholeScanSourcesOwnership, ASecondScanOfTheSameMachineLeavesEveryItemWhereTheFirstDid) {
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  ScanAndFindThePrograms();
  ExpectEachItemWithItsOwnerOnly(KnownMisses());
}

// The register holds everything a scan keeps: once what the run kept is
// forgotten, a scan finds exactly what the run's first scan found, and each
// item is where a fresh run puts it whichever test ran before.
TEST_F(WholeScanSourcesOwnership, AScanAfterTheRunIsForgottenFindsWhatTheRunsFirstScanFound) {
  Main_InstalledApps_GenerateList(TScanMode::smNormal);
  const std::vector<std::string> first = ScanResultLines();
  ForgetWhatTheRunKept();
  ScanAndFindThePrograms();
  const std::vector<std::string> again = ScanResultLines();
  std::vector<std::string> differ;
  std::set_symmetric_difference(first.begin(), first.end(), again.begin(), again.end(), std::back_inserter(differ));
  EXPECT_TRUE(differ.empty()) << ::testing::PrintToString(differ);
  ExpectEachItemWithItsOwnerOnly(KnownMisses());
}

}  // namespace
