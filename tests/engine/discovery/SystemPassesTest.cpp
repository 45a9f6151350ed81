// The services, firewall, autoplay, client and usage passes over a fake
// machine that holds two programs beside Windows' own entries: each item goes
// to its program or to nobody, and Windows' own never to a program.
#include "engine/discovery/RegistryPassTestBase.h"
#include "engine/discovery/system/SystemPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

// The paths leave out the root: AddKey takes it as an argument, and the expected items put
// kMachineRoot or kUserRoot in front.
constexpr TextView kServices = u"SYSTEM\\CurrentControlSet\\Services\\";
// Lies below the services key, as kBam does, though each has a pass of its own.
constexpr TextView kRules = u"SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\FirewallRules\\";
constexpr TextView kHandlers = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\Handlers\\";
constexpr TextView kEvents = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\EventHandlers\\";
constexpr TextView kClients = u"SOFTWARE\\Clients\\";
constexpr TextView kBam = u"SYSTEM\\CurrentControlSet\\Services\\bam\\State\\UserSettings\\S-1-5-21-1001\\";
constexpr TextView kPackages = u"Software\\Microsoft\\Windows\\CurrentVersion\\Component Based Servicing\\Packages\\";

// An item, and the caller through which its program took it (empty: nobody).
struct TExpected {
  Text FItem;
  // The program's display name, or null when nobody may own the item.
  const char16_t* FOwner;
  // The number at its end tells which of a pass's rules found the owner, so a match by the wrong
  // rule fails as well.
  const char16_t* FCallerID;
};

class SystemPasses : public TwoProgramsPassTest {
 protected:
  // Writes a service key. An empty image path or description leaves the value out instead of
  // storing an empty text; Start and Type are written every time.
  void Service(TextView name, TextView imagePath, uint32_t start, uint32_t type, TextView description) {
    const Text key = Text(kServices) + Text(name);
    m.reg.CreateKey(RegRoot::LocalMachine, key);
    if (!imagePath.empty())
      m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"ImagePath", Text(imagePath), platform::RegType::ExpandSz));
    if (!description.empty()) m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Sz(u"Description", Text(description)));
    m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"Start", start));
    m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"Type", type));
  }
  // Any name other than "Harborlight Sync" gives Acme Writer, so a third program would need a
  // branch of its own.
  TApp* App(const char16_t* name) const {
    if (!name) return nullptr;
    return Text(name) == u"Harborlight Sync" ? FHarbor : FAcme;
  }
  // A null caller becomes an empty text, which is how ExpectOwner is told that nobody took the
  // item.
  void Check(std::span<const TExpected> cases) {
    for (const TExpected& c : cases) ExpectOwner(c.FItem, App(c.FOwner), c.FCallerID ? c.FCallerID : u"");
  }
};

TEST_F(SystemPasses, ServicesGoToTheProgramTheyRunOrThatTheirDescriptionNames) {
  // The image path is quoted and followed by an argument, so the path must be cut out before it
  // can match. The description names no program.
  Service(u"HarborSync", u"\"C:\\Program Files\\Harborlight\\hsync.exe\" /service", 2, 0x10, u"Keeps folders in sync");
  // svchost.exe hosts many services, so the image says nothing about the owner; the description
  // decides, hence the caller ending in -2.
  Service(u"AcmeUpdate", u"%SystemRoot%\\System32\\svchost.exe -k acmeupdate", 3, 0x20, u"Acme Writer update service");
  // The same shared host, but a description that names neither program.
  Service(u"wuauserv", u"%SystemRoot%\\system32\\svchost.exe -k netsvcs -p", 3, 0x20,
          u"Enables the detection, download, and installation of updates for Windows and other programs.");
  // The description names Acme Writer but begins with a reference into a library, and is not
  // accepted as a name.
  Service(u"AcmeHelper", u"C:\\Windows\\System32\\svchost.exe -k acme", 3, 0x20,
          u"@C:\\Windows\\System32\\acmehelper.dll,-101 Acme Writer");
  // Drivers that Windows needs to start: never given away by their description.
  Service(u"acmeflt", u"\\SystemRoot\\System32\\drivers\\acmeflt.sys", 0, 0x2, u"Acme Writer file filter");
  // Start 3 alone would not protect this one; its type, a kernel driver, does.
  Service(u"acmestor", u"System32\\drivers\\acmestor.sys", 3, 0x1, u"Acme Writer storage driver");
  // The reverse case: the type is an ordinary process, but start 1 loads it with the system.
  Service(u"acmeboot", u"System32\\acmeboot.exe", 1, 0x10, u"Acme Writer boot helper");
  // Without an image path the service goes to nobody, even though its description is exactly the
  // program's name.
  Service(u"AcmeNoImage", u"", 3, 0x10, u"Acme Writer");
  // A second control set holding just an image path: the pass has to look beyond CurrentControlSet
  // and cope without Start, Type and Description.
  AddKey(RegRoot::LocalMachine, u"SYSTEM\\ControlSet001\\Services\\HarborSync",
         {{u"ImagePath", u"C:\\Program Files\\Harborlight\\hsync.exe"}});
  FindApps_Registry_Services();

  const Text services = Text(kMachineRoot) + Text(kServices);
  const TExpected cases[] = {
      {services + u"HarborSync\\", u"Harborlight Sync", u"FindApps_Registry_Services-1"},
      {Text(kMachineRoot) + u"SYSTEM\\ControlSet001\\Services\\HarborSync\\", u"Harborlight Sync", u"FindApps_Registry_Services-1"},
      {services + u"AcmeUpdate\\", u"Acme Writer", u"FindApps_Registry_Services-2"},
      {services + u"wuauserv\\", nullptr, nullptr},
      {services + u"AcmeHelper\\", nullptr, nullptr},
      {services + u"acmeflt\\", nullptr, nullptr},
      {services + u"acmestor\\", nullptr, nullptr},
      {services + u"acmeboot\\", nullptr, nullptr},
      {services + u"AcmeNoImage\\", nullptr, nullptr},
  };
  Check(cases);
  // Having no owner could also mean that an offer found no match; this makes sure that none was
  // made.
  for (const char16_t* driver : {u"acmeflt\\", u"acmestor\\", u"acmeboot\\"})
    EXPECT_FALSE(Offered(services + driver)) << "a driver Windows starts with is never offered by its description";
}

TEST_F(SystemPasses, StartCriticalServicesAreTheBootAndSystemOnesAndTheDrivers) {
  // A service counts as critical when start is 0 or 1, whatever its type, or when type is 1 or 2,
  // whatever its start. So {1, 0x20} and {3, 0x2} are critical and {2, 0x10} is not.
  const struct {
    uint64_t start;
    uint64_t type;
    bool critical;
  } cases[] = {{0, 0x10, true},  {1, 0x20, true},  {2, 0x1, true},  {3, 0x2, true},
               {2, 0x10, false}, {3, 0x20, false}, {4, 0x110, false}, {~uint64_t{0}, ~uint64_t{0}, false}};
  // The last row has all bits set in both values. A bare test of the driver bits in the type would
  // call it critical, but false is expected.
  for (const auto& c : cases)
    EXPECT_EQ(IsStartCriticalService(c.start, c.type), c.critical) << c.start << " " << c.type;
}

TEST_F(SystemPasses, FirewallRulesGoToTheProgramTheyLetThrough) {
  // The program is the text between "App=" and the next "|". Each rule but the first breaks one
  // condition, as the notes beside the expected cases tell.
  AddKey(RegRoot::LocalMachine, kRules,
         {{u"{A1}", u"v2.30|Action=Allow|Active=TRUE|Dir=In|Protocol=6|App=C:\\Program Files\\Harborlight\\hsync.exe|Name=Harborlight Sync|"},
          {u"{A2}", u"v2.30|Action=Allow|Dir=Out|App=C:\\Program Files\\Harborlight\\hsync.exe"},
          {u"{A3}", u"v2.30|Action=Allow|Dir=In|App=D:\\Tools\\Harborlight\\hsync.exe|Name=Harborlight|"},
          {u"{A4}", u"v2.30|Action=Allow|Dir=In|App=C:\\Program Files\\WindowsApps\\x.exe|Name=@{Microsoft.Photos_1.0}|"},
          {u"{A5}", u"v2.30|Action=Allow|Dir=In|App=%SystemRoot%\\system32\\svchost.exe|Name=Core Networking|"}});
  // The same layout in another control set, which the one call below has to cover too.
  AddKey(RegRoot::LocalMachine,
         u"SYSTEM\\ControlSet002\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\FirewallRules",
         {{u"{B1}", u"v2.30|Action=Allow|App=C:\\Program Files\\Acme\\Writer\\acmewriter.exe|Name=Acme|"}});
  FindApps_Registry_FirewallPolicy();

  // An item that is a value is written as its key with a closing backslash, " : " and the value
  // name.
  const Text rules = Text(kMachineRoot) + Text(kRules) + u" : ";
  const TExpected cases[] = {
      {rules + u"{A1}", u"Harborlight Sync", u"FindApps_Registry_FirewallPolicy"},
      {rules + u"{A2}", nullptr, nullptr},  // no "|" after the path
      {rules + u"{A3}", nullptr, nullptr},  // outside the program-files folders
      {rules + u"{A4}", nullptr, nullptr},  // Windows' own package
      {rules + u"{A5}", nullptr, nullptr},
      {Text(kMachineRoot) + u"SYSTEM\\ControlSet002\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\FirewallRules\\ : {B1}",
       u"Acme Writer", u"FindApps_Registry_FirewallPolicy"},
  };
  Check(cases);
  // The four rules must be dropped before any program is asked, not merely fail to match.
  for (const char16_t* rule : {u"{A2}", u"{A3}", u"{A4}", u"{A5}"}) EXPECT_FALSE(Offered(rules + rule));
}

TEST_F(SystemPasses, AutoplayHandlersGoToTheProgramTheirNameValuesOrIconName) {
  // The key name has "AcmeWriter" without the space of the program's name and still has to match.
  // The provider is only "Acme".
  AddKey(RegRoot::LocalMachine, Text(kHandlers) + u"AcmeWriterImportOnArrival",
         {{u"Action", u"Import pictures"}, {u"Provider", u"Acme"}});
  AddKey(RegRoot::LocalMachine, Text(kHandlers) + u"MSPlayMediaOnArrival", {{u"Action", u"Play"}, {u"Provider", u"Windows"}});
  // The name is a bare GUID and the action says nothing, so no rule has anything to go on.
  AddKey(RegRoot::LocalMachine, Text(kHandlers) + u"{4A1B2C3D-0000-4000-8000-000000000001}", {{u"Action", u"Open"}});
  // Neither the name nor the action fits a program. The icon does, once its quotes and the ",0"
  // index are removed, hence the caller ending in -6.
  AddKey(RegRoot::LocalMachine, Text(kHandlers) + u"PhotoSyncHandler",
         {{u"Action", u"Sync photos"}, {u"DefaultIcon", u"\"C:\\Program Files\\Harborlight\\hsync.exe\",0"}});
  // This icon lies in a Windows library, so it points to no program.
  AddKey(RegRoot::LocalMachine, Text(kHandlers) + u"ShowPicturesOnArrival",
         {{u"Action", u"Show"}, {u"DefaultIcon", u"C:\\Windows\\System32\\imageres.dll,-72"}});
  // Here the handlers are value names with empty data, so a name without its "OnArrival" ending is
  // all there is to match.
  AddKey(RegRoot::LocalMachine, Text(kEvents) + u"PlayMusicFilesOnArrival",
         {{u"MSPlayMediaOnArrival", u""}, {u"Harborlight_SyncOnArrival", u""}, {u"Acme WriterBurnOnArrival", u""}, {u"CLSID", u""}});
  FindApps_Registry_AutoplayHandlers();

  const Text handlers = Text(kMachineRoot) + Text(kHandlers);
  // Event items are values, unlike the handlers, which are whole keys.
  const Text events = Text(kMachineRoot) + Text(kEvents) + u"PlayMusicFilesOnArrival\\ : ";
  const TExpected cases[] = {
      {handlers + u"AcmeWriterImportOnArrival\\", u"Acme Writer", u"FindApps_Registry_AutoplayHandlers-1"},
      {handlers + u"MSPlayMediaOnArrival\\", nullptr, nullptr},
      {handlers + u"{4A1B2C3D-0000-4000-8000-000000000001}\\", nullptr, nullptr},
      {handlers + u"PhotoSyncHandler\\", u"Harborlight Sync", u"FindApps_Registry_AutoplayHandlers-6"},
      {handlers + u"ShowPicturesOnArrival\\", nullptr, nullptr},
      // Found in one of its spellings.
      {events + u"Harborlight_SyncOnArrival", u"Harborlight Sync", u"FindApps_Registry_AutoplayHandlers-3"},
      {events + u"Acme WriterBurnOnArrival", u"Acme Writer", u"FindApps_Registry_AutoplayHandlers-2"},
      {events + u"MSPlayMediaOnArrival", nullptr, nullptr},
      {events + u"CLSID", nullptr, nullptr},
  };
  Check(cases);
  EXPECT_FALSE(Offered(handlers + u"MSPlayMediaOnArrival\\")) << "names beginning with MS are not tried";
}

TEST_F(SystemPasses, ClientsGoToTheProgramTheirValueNameOrIconNames) {
  // The value with the empty name is the key's default value. It holds a quoted path with an icon
  // index, and the path leads to the owner.
  AddKey(RegRoot::LocalMachine, Text(kClients) + u"Media\\Harborlight",
         {{u"", u"\"C:\\Program Files\\Harborlight\\hsync.exe\",0"}});
  // Windows' address book is nobody's, whatever the client is called.
  AddKey(RegRoot::LocalMachine, Text(kClients) + u"Contacts\\Acme Writer", {{u"", u"Address Book"}});
  // A default value naming Explorer says nothing; the client's own name does.
  AddKey(RegRoot::CurrentUser, Text(kClients) + u"Mail\\Acme Writer", {{u"", u"C:\\Windows\\explore.exe"}});
  // The icon sits in a subkey, but the item expected below is the client key Zorbrowse itself. Its
  // name fits no program, so the icon has to decide.
  AddKey(RegRoot::LocalMachine, Text(kClients) + u"StartMenuInternet\\Zorbrowse\\DefaultIcon",
         {{u"", u"C:\\Program Files\\Harborlight\\hsync.exe,0"}});
  // No program of this name exists. The key lies in the 32-bit part of the registry, which the
  // pass must read as well.
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Wow6432Node\\Clients\\Mail\\Quillmail", {{u"", u"Quillmail"}});
  FindApps_Registry_Software_Clients();

  const TExpected cases[] = {
      {Text(kMachineRoot) + Text(kClients) + u"Media\\Harborlight\\", u"Harborlight Sync", u"FindApps_Registry_Software_Clients-1"},
      {Text(kMachineRoot) + Text(kClients) + u"Contacts\\Acme Writer\\", nullptr, nullptr},
      {Text(kUserRoot) + Text(kClients) + u"Mail\\Acme Writer\\", u"Acme Writer", u"FindApps_Registry_Software_Clients-4"},
      {Text(kMachineRoot) + Text(kClients) + u"StartMenuInternet\\Zorbrowse\\", u"Harborlight Sync",
       u"FindApps_Registry_Software_Clients-5"},
      {Text(kMachineRoot) + u"SOFTWARE\\Wow6432Node\\Clients\\Mail\\Quillmail\\", nullptr, nullptr},
  };
  Check(cases);
  EXPECT_FALSE(Offered(Text(kMachineRoot) + Text(kClients) + u"Contacts\\Acme Writer\\"));
  // Both this client and the address book end without an owner, but for different reasons: this
  // one was offered and not matched, the other was never offered.
  EXPECT_TRUE(Offered(Text(kMachineRoot) + u"SOFTWARE\\Wow6432Node\\Clients\\Mail\\Quillmail\\"));
}

TEST_F(SystemPasses, ActivityRecordsAreRebasedToTheSystemDrive) {
  // The key is made without values first, because the activity records are binary and are set one
  // by one below.
  AddKey(RegRoot::LocalMachine, kBam, {});
  // The value names are the records: device paths with a volume number instead of a drive letter,
  // then two names that are no path.
  for (const char16_t* name : {u"\\Device\\HarddiskVolume3\\Program Files\\Harborlight\\hsync.exe",
                               u"\\Device\\HarddiskVolume7\\Program Files\\Acme\\Writer\\acmewriter.exe",
                               u"\\Device\\HarddiskVolume3\\Windows\\System32\\notepad.exe",
                               u"Microsoft.Windows.Photos_8wekyb3d8bbwe", u"SequenceNumber"})
    m.reg.SetValue(RegRoot::LocalMachine, kBam, RegValue::Binary(name, {1, 2, 3, 4, 5, 6, 7, 8}),
                   platform::RegView::Key64);
  FindApps_Registry_BAM();

  const Text bam = Text(kMachineRoot) + Text(kBam) + u" : ";
  // The device and volume are replaced by the system drive: "\Device\HarddiskVolume7\Program
  // Files\Acme\Writer\acmewriter.exe" is matched as the same path on C:.
  const TExpected cases[] = {
      {bam + u"\\Device\\HarddiskVolume3\\Program Files\\Harborlight\\hsync.exe", u"Harborlight Sync",
       u"FindApps_Registry_BAM"},
      // Another volume: still read on the system drive.
      {bam + u"\\Device\\HarddiskVolume7\\Program Files\\Acme\\Writer\\acmewriter.exe", u"Acme Writer",
       u"FindApps_Registry_BAM"},
      {bam + u"\\Device\\HarddiskVolume3\\Windows\\System32\\notepad.exe", nullptr, nullptr},
      {bam + u"Microsoft.Windows.Photos_8wekyb3d8bbwe", nullptr, nullptr},
  };
  Check(cases);
  // The path is rebased like the others, but it lies in the Windows folder and is dropped before
  // any offer.
  EXPECT_FALSE(Offered(bam + u"\\Device\\HarddiskVolume3\\Windows\\System32\\notepad.exe"));
}

TEST_F(SystemPasses, NothingIsOfferedOutsideANormalScan) {
  // This service finds its owner in a normal scan, as the services test shows, so silence here
  // comes from the mode.
  Service(u"HarborSync", u"C:\\Program Files\\Harborlight\\hsync.exe", 2, 0x10, u"");
  AddKey(RegRoot::LocalMachine, Text(kClients) + u"Media\\Harborlight", {{u"", u"Harborlight"}});
  GLOB_ScanMode = TScanMode::smFast;
  FindApps_Registry_Services();
  FindApps_Registry_Software_Clients();
  FindApps_Registry_FirewallPolicy();
  FindApps_Registry_AutoplayHandlers();
  FindApps_Registry_BAM();
  // Stronger than checking for owners: not even an unmatched offer may be made.
  EXPECT_TRUE(FOffers.empty());
}

class WindowsUpdates : public PassTest {
 protected:
  // A servicing package installed at the file time `installed`.
  void Package(TextView name, TextView client, TextView installName, uint64_t installed) {
    const Text key = Text(kPackages) + Text(name);
    // The temporary texts live until the end of this statement, so their pointers are valid only
    // during the call.
    AddKey(RegRoot::LocalMachine, key, {{u"InstallClient", Text(client).c_str()}, {u"InstallName", Text(installName).c_str()}});
    // A file time counts 100-nanosecond steps in 64 bits and is stored as two 32-bit halves. (1 <<
    // 32) | 1 gives high 1 and low 1, about seven minutes into the year 1601.
    m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"InstallTimeHigh", static_cast<uint32_t>(installed >> 32)));
    m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"InstallTimeLow", static_cast<uint32_t>(installed)));
  }
};

TEST_F(WindowsUpdates, EachKBCodeIsListedOnceWithItsLocalInstallDate) {
  // 9 August 2022, 23:30 UTC: the 10th in a zone two hours ahead.
  constexpr uint64_t kInstalled = 133045614000000000ull;
  // Must be set before the pass runs: 23:30 UTC plus 120 minutes is 01:30 on the next day, which
  // changes the date in the key.
  m.time.SetUtcOffsetMinutes(120);
  Package(u"Package_for_KB5012170~31bf3856ad364e35~amd64~~22000.850.1.1", u"UpdateAgentLCU",
          u"Package_for_KB5012170~31bf3856ad364e35~amd64~~22000.850.1.1.mum", kInstalled);
  // The same KB code and time in another package from another client; the two must become one
  // entry.
  Package(u"Package_for_KB5012170~31bf3856ad364e35~amd64~~10.0.1.0", u"WindowsUpdateAgent",
          u"Package_for_KB5012170~31bf3856ad364e35~amd64~~10.0.1.0.mum", kInstalled);
  // An accepted client, but the name contains no KB code to list.
  Package(u"Package_for_RollupFix~31bf3856ad364e35~amd64~~22000.850.1.1", u"UpdateAgentLCU",
          u"Package_for_RollupFix~31bf3856ad364e35~amd64~~22000.850.1.1.mum", kInstalled);
  // Has a KB code and a valid time, so the client alone is what keeps it out.
  Package(u"Package_for_KB5005000~31bf3856ad364e35~amd64~~1.0", u"DISM Package Manager Provider",
          u"Package_for_KB5005000~31bf3856ad364e35~amd64~~1.0.mum", kInstalled);
  // Before 18 May 1927: junk.
  Package(u"Package_for_KB5006000~31bf3856ad364e35~amd64~~1.0", u"UpdateAgentLCU",
          u"Package_for_KB5006000~31bf3856ad364e35~amd64~~1.0.mum", (uint64_t{1} << 32) | 1);
  // Only the install name has a KB code; the key name does not, and nothing may be listed for it.
  Package(u"Acme-Tools-Package~31bf3856ad364e35~amd64~~1.0", u"UpdateAgentLCU",
          u"Package_for_KB5007000~31bf3856ad364e35~amd64~~1.0.mum", kInstalled);
  FindOther_Installed_Windows_Updates();

  // Six packages were written and one entry remains.
  ASSERT_EQ(GLOB_WindowsUpdates->size(), 1u);
  // The key is the local date, " - " and the code, so the entry is found only if the time was
  // converted.
  const auto found = GLOB_WindowsUpdates->find(u"2022-08-10 - KB5012170");
  ASSERT_NE(found, GLOB_WindowsUpdates->end());
  EXPECT_EQ(found->second.KBCode, u"KB5012170");
  // 1.5 / 24 is 01:30 as a fraction of a day. The tolerance of 1e-6 day is about 0.09 seconds.
  EXPECT_NEAR(found->second.InstallDate, platform::DayNumberOfDate(2022, 8, 10) + 1.5 / 24, 1e-6);
  // The lists of keys and codes must agree with the map, with the duplicate left out of them too.
  ASSERT_EQ(GLOB_WindowsUpdateKeys->Count(), 1);
  EXPECT_EQ((*GLOB_WindowsUpdateKeys)[0], u"2022-08-10 - KB5012170");
  ASSERT_EQ(GLOB_WindowsUpdateCodes->Count(), 1);
  EXPECT_EQ((*GLOB_WindowsUpdateCodes)[0], u"KB5012170");
}

}  // namespace
