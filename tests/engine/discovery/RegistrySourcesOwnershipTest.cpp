// Six programs with overlapping names (a product and its professional
// edition, a program and its updater),
// each with the services, firewall rules, startup entries, application paths,
// usage records and clients that real programs leave, beside Windows' own and
// shared ones: after every registry pass of the services and fixed-key
// families, no program holds another's item or a shared one.
#include "engine/discovery/RegistryPassTestBase.h"
#include "engine/discovery/fixedkeys/FixedKeyPasses.h"
#include "engine/discovery/system/SystemPasses.h"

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

  void Install(const TOwnedProgram& p, int32_t index) {
    const Text exe = Text(p.FFolder) + p.FExe;
    m.fs.AddFile(exe, "MZ");
    TApp* app = AddApp(p.FName, p.FPublisher, p.FFolder);
    ASSERT_NE(app, nullptr);
    app->SetMainExeFile(exe, u"test", true);
    FApps.push_back(app);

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

  std::vector<TApp*> FApps;
  std::vector<TSource> FSources;
};

TEST_F(RegistrySourcesOwnership, NoProgramHoldsAnothersItemOrASharedOne) {
  RunThePasses();

  // Potential data that several programs claim, the owner among them, is not wrong:
  // the removal asks before it takes such an item.
  const auto sourceOf = [](TApp& app, const Text& item) {
    const Text source = app.GetDataSource(item);
    return source == u"(unknown)" ? Text() : source;
  };
  const auto isPotential = [](TextView source) { return source.starts_with(u"FindApp_AddDataToAppIfExists-2,"); };
  int32_t ownedFound = 0, owned = 0;
  for (const TSource& source : FSources) {
    const Text ownSource =
        source.FOwner < 0 ? Text() : sourceOf(*FApps[static_cast<size_t>(source.FOwner)], source.FItem);
    for (size_t p = 0; p < FApps.size(); ++p) {
      const Text other = sourceOf(*FApps[p], source.FItem);
      if (static_cast<int32_t>(p) == source.FOwner || other.empty()) continue;
      if (isPotential(other) && isPotential(ownSource)) continue;
      ADD_FAILURE() << TextToUtf8(source.FItem) << " went to " << TextToUtf8(FApps[p]->Name()) << " ("
                    << TextToUtf8(other) << "), its owner has '" << TextToUtf8(ownSource) << "'";
    }
    if (source.FOwner < 0) continue;
    ++owned;
    if (!ownSource.empty()) ++ownedFound;
  }
  EXPECT_EQ(ownedFound, owned) << "every program finds its own items";
}

}  // namespace
