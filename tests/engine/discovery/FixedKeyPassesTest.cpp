// The fixed-key passes over a fake machine with two programs beside Windows'
// own usage records, startup entries and handlers: the terms they take from
// names, each item going to its program or to nobody, the Wow6432Node twins,
// and the time budget per key.
#include <optional>

#include "data/lists/FixedEntryNameKeys.h"
#include "data/lists/FixedEntryValueKeys.h"
#include "data/lists/FixedSubKeyContentKeys.h"
#include "data/lists/FixedTopKeys.h"
#include "engine/discovery/RegistryPassTestBase.h"
#include "engine/discovery/fixedkeys/FixedKeyPasses.h"
#include "engine/discovery/fixedkeys/FixedKeyWalk.h"
#include "engine/discovery/fixedkeys/ValueNameTerms.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

// Each path ends in a backslash so a test can append a subkey's name to it directly. The same
// spelling gives the text of an item: the root, the path, then either a subkey's name and another
// backslash, or " : " and a value's name.
constexpr TextView kAppPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr TextView kRun = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\";
constexpr TextView kCompatStore =
    u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Store\\";
constexpr TextView kAppSwitched = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FeatureUsage\\AppSwitched\\";
constexpr TextView kStartupRun = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run\\";
constexpr TextView kOverlays = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ShellIconOverlayIdentifiers\\";
constexpr TextView kNotifications = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Notifications\\Settings\\";

// The cut is made in the last path element alone, so john.doe and Node.js keep their dots. A path
// that ends in a backslash has no file and comes back whole, and a name that starts with its only
// dot, .profile, has no extension to lose. More than one ending can go: tool64.setup.exe loses
// .exe, .setup and the 64 and becomes tool.
TEST(FixedKeyTerms, APathLosesOnlyItsFilesExtension) {
  const std::pair<Text, Text> cases[] = {
      {u"C:\\Program Files\\Acme\\Tool\\tool.exe", u"C:\\Program Files\\Acme\\Tool\\tool"},
      // A "." in a folder's name stays: cut there, the term would name another program's folder.
      {u"C:\\Users\\john.doe\\AppData\\Local\\Zed\\zed.exe", u"C:\\Users\\john.doe\\AppData\\Local\\Zed\\zed"},
      {u"C:\\Program Files\\Node.js\\node.exe", u"C:\\Program Files\\Node.js\\node"},
      {u"C:\\Program Files\\Node.js\\", u"C:\\Program Files\\Node.js\\"},
      {u"C:\\Tools\\tool64.setup.exe", u"C:\\Tools\\tool"},
      {u"C:\\Tools\\.profile", u"C:\\Tools\\.profile"},
  };
  for (const auto& [path, term] : cases) EXPECT_EQ(PathWithoutExtension(path), term) << TextToUtf8(path);
}

// Every row needs a different cleaning: a doubled .exe is reduced to one, a known prefix or
// leading GUID goes, and so do quotes, arguments after the .exe and an underscore before it. From
// a registry path only the element that names the program stays, so both the hive with Classes in
// front and CLSID behind are dropped, and harborlight_https also loses its protocol ending.
TEST(FixedKeyTerms, ValueNamesAreCleanedToTheirProgramsName) {
  const std::pair<Text, Text> cases[] = {
      {u"acmewriter.exe.exe", u"acmewriter.exe"},
      {u"StartupTNotiHarborlight Sync", u"Harborlight Sync"},
      {u"HKLM\\SOFTWARE\\Classes\\AcmeWriter.Document\\CLSID", u"AcmeWriter.Document"},
      {u"HKCR\\harborlight_https", u"harborlight"},
      {u"Acme_.exe", u"Acme.exe"},
      {u"Harborlight.exe /background", u"Harborlight.exe"},
      {u"{4A1B2C3D-0000-4000-8000-000000000001}AcmeWriter", u"AcmeWriter"},
      {u"\"Acme Writer\"", u"Acme Writer"},
  };
  for (const auto& [name, term] : cases) EXPECT_EQ(CleanedValueName(name), term) << TextToUtf8(name);
}

// Two different ids give the same folder, since the id is replaced without being looked up. Two
// conditions must hold for a term: the name starts with an id in braces and the file is an .exe.
// With either missing the result is empty, which leaves the caller no term to try.
TEST(FixedKeyTerms, AKnownFolderPathIsReadUnderProgramFilesWhateverTheId) {
  const std::pair<Text, Text> cases[] = {
      {u"{6D809377-6AF0-444B-8957-A3773F02200E}\\Acme\\acme.exe", u"c:\\program files\\Acme\\acme.exe"},
      {u"{7C5A40EF-A0FB-4BFC-874A-C0F2E0B9FA8E}\\Acme\\acme.exe", u"c:\\program files\\Acme\\acme.exe"},
      {u"{6D809377-6AF0-444B-8957-A3773F02200E}\\Acme\\acme.dll", u""},
      {u"Acme\\acme.exe", u""},
  };
  for (const auto& [name, term] : cases) EXPECT_EQ(KnownFolderProgramTerm(name), term) << TextToUtf8(name);
}

TEST(FixedKeyTables, EachKeyIsReadAsWrittenThenAsItsWow6432NodeTwin) {
  // The sizes are pinned, so a key added to or dropped from a built-in list fails here until its
  // count is changed on purpose.
  EXPECT_EQ(BuiltinList_FixedTopKeys().size(), 46u);
  EXPECT_EQ(BuiltinList_FixedSubKeyContentKeys().size(), 17u);
  EXPECT_EQ(BuiltinList_FixedEntryNameKeys().size(), 17u);
  EXPECT_EQ(BuiltinList_FixedEntryValueKeys().size(), 5u);
  const std::pair<Text, std::optional<Text>> cases[] = {
      {u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", u"SOFTWARE\\wow6432node\\Microsoft\\Windows\\CurrentVersion\\Run\\"},
      {u"Local Settings\\Software\\Microsoft\\Windows",
       u"Local Settings\\Software\\wow6432node\\Microsoft\\Windows\\"},
      {u"Applications", std::nullopt},
      {u"Wow6432Node\\Applications", std::nullopt},
  };
  // View 0 is the key as written with a backslash added. View 1 puts wow6432node right after the
  // Software element, wherever that stands: Local Settings\Software\Microsoft becomes Local
  // Settings\Software\wow6432node\Microsoft. A key without a Software element has no twin, and
  // nullopt says so, which an empty path could not do as clearly.
  for (const auto& [key, twin] : cases) {
    EXPECT_EQ(FixedKeyInView(key, 0), Text(key) + u"\\");
    EXPECT_EQ(FixedKeyInView(key, 1), twin) << TextToUtf8(key);
  }
}

class FixedKeyPasses : public TwoProgramsPassTest {
 protected:
  // Find also reports a position through its second argument; the tests need only the hit, so the
  // position is dropped.
  static bool Listed(const TStringList& list, TextView item) {
    int32_t index = 0;
    return list.Find(item, index);
  }
};

// The number behind the pass's name in an expected reason tells which kind of term found the
// owner: here 1 for a subkey named like an executable and 2 for a plain program name. The Acme
// Writer key exists only below Wow6432Node, so it is reached through the twin of App Paths and not
// through the key as written.
TEST_F(FixedKeyPasses, SubKeyNamesGiveExecutableOrProgramNamesAndAreAllRecorded) {
  AddKey(RegRoot::LocalMachine, Text(kAppPaths) + u"hsync.exe", {{u"", u"C:\\Program Files\\Harborlight\\hsync.exe"}});
  AddKey(RegRoot::LocalMachine, Text(kAppPaths) + u"wmplayer.exe", {{u"", u"C:\\Program Files\\Windows Media Player\\wmplayer.exe"}});
  AddKey(RegRoot::LocalMachine, Text(kAppPaths) + u"Microsoft.Photos.exe", {});
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Acme Writer", {});
  AddKey(RegRoot::ClassesRoot, u"Applications\\acmewriter.exe", {});
  AddKey(RegRoot::CurrentUser, u"Software\\Microsoft\\Windows\\Currentversion\\Backgroundaccessapplications\\"
                               u"Microsoft.WindowsCalculator_cw5n1h2txyewy!App", {});
  // Acme holds this key before the pass runs. The item must be spelled as the pass spells it, root
  // and closing backslash included, or the pass would not see it as owned and would offer it
  // again.
  const Text owned = Text(kMachineRoot) + Text(kAppPaths) + u"acmewriter.exe\\";
  AddKey(RegRoot::LocalMachine, Text(kAppPaths) + u"acmewriter.exe", {});
  ASSERT_TRUE(FAcme->AddData(owned, TPathType::ptRegKey, u"test", true));
  FindApps_Registry_By_TopKey();

  const Text appPaths = Text(kMachineRoot) + Text(kAppPaths);
  ExpectOwner(appPaths + u"hsync.exe\\", FHarbor, u"FindApps_Registry_By_TopKey-1");
  ExpectOwner(appPaths + u"wmplayer.exe\\", nullptr, u"");
  ExpectOwner(Text(kMachineRoot) + u"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Acme Writer\\", FAcme,
              u"FindApps_Registry_By_TopKey-2");
  // A vendor's key below Windows' Applications container is its program's.
  ExpectOwner(u"HKEY_CLASSES_ROOT\\Applications\\acmewriter.exe\\", FAcme, u"FindApps_Registry_By_TopKey-1");
  EXPECT_FALSE(Offered(appPaths + u"Microsoft.Photos.exe\\"));
  EXPECT_FALSE(Offered(owned)) << "an owned key is not offered again";
  // The record of possibly missed keys does not depend on the outcome: it holds hsync.exe, which
  // found its owner, wmplayer.exe, which found none, and the key owned beforehand. Only the
  // Microsoft name, filtered out before any offer, is absent.
  for (const Text& item : {appPaths + u"hsync.exe\\", appPaths + u"wmplayer.exe\\", owned})
    EXPECT_TRUE(Listed(*GLOB_PotentiallyMissedKeys, item)) << TextToUtf8(item);
  EXPECT_FALSE(Listed(*GLOB_PotentiallyMissedKeys, appPaths + u"Microsoft.Photos.exe\\"));
}

// Three kinds of value name meet here, each with its own number in the expected reason: a full
// path (2), a path that starts with a known folder's id (5) and a plain name (6). The data of
// every value is empty, so an owner can come from the name alone.
TEST_F(FixedKeyPasses, ValueNamesGiveTheirProgramsPathOrName) {
  AddKey(RegRoot::CurrentUser, kCompatStore,
         {{u"C:\\Program Files\\Acme\\Writer\\acmewriter.exe", u""},
          {u"C:\\Program Files\\Zorbtool\\zorb.exe", u""},
          {u"C:\\Program Files\\Zorbtool\\", u""},
          {u"C:\\Windows\\System32\\notepad.exe", u""},
          {u"C:\\Program Files\\Microsoft Office\\root\\winword.exe", u""}});
  AddKey(RegRoot::CurrentUser, kAppSwitched,
         {{u"{6D809377-6AF0-444B-8957-A3773F02200E}\\Harborlight\\hsync.exe", u""},
          {u"appxq1w2e3r4t5.x_y", u""},
          {u"Acme=Writer", u""},
          {u"Acme", u""},
          {u"Microsoft.Windows.Explorer", u""}});
  AddKey(RegRoot::CurrentUser, kStartupRun, {{u"Harborlight Sync", u""}, {u"SecurityHealth", u""}});
  FindApps_Registry_By_EntryNames();

  const Text store = Text(kUserRoot) + Text(kCompatStore) + u" : ";
  const Text switched = Text(kUserRoot) + Text(kAppSwitched) + u" : ";
  ExpectOwner(store + u"C:\\Program Files\\Acme\\Writer\\acmewriter.exe", FAcme, u"FindApps_Registry_By_EntryNames-2");
  ExpectOwner(store + u"C:\\Program Files\\Zorbtool\\zorb.exe", nullptr, u"");
  ExpectOwner(switched + u"{6D809377-6AF0-444B-8957-A3773F02200E}\\Harborlight\\hsync.exe", FHarbor,
              u"FindApps_Registry_By_EntryNames-5");
  ExpectOwner(Text(kUserRoot) + Text(kStartupRun) + u" : Harborlight Sync", FHarbor, u"FindApps_Registry_By_EntryNames-6");
  // Tried as the file without extension, then as its folder; the folder, unowned, is not tried again.
  EXPECT_TRUE(Offered(store + u"C:\\Program Files\\Zorbtool\\zorb.exe"));
  EXPECT_FALSE(Offered(store + u"C:\\Program Files\\Zorbtool\\"));
  EXPECT_TRUE(Listed(*GLOB_PotentiallyMissedEntries, store + u"C:\\Program Files\\Zorbtool\\zorb.exe"));
  EXPECT_TRUE(Listed(*GLOB_PotentiallyMissedEntries, switched + u"appxq1w2e3r4t5.x_y")) << "package ids always";
  // None of these reaches an offer: a file inside Windows, one in a Microsoft Office folder, a
  // name with an equals sign, the bare word Acme and a Microsoft name. The check is on offers and
  // not on owners, because an item offered in vain would also end up without an owner.
  for (const Text& item : {store + u"C:\\Windows\\System32\\notepad.exe",
                           store + u"C:\\Program Files\\Microsoft Office\\root\\winword.exe", switched + u"Acme=Writer",
                           switched + u"Acme", switched + u"Microsoft.Windows.Explorer"})
    EXPECT_FALSE(Offered(item)) << TextToUtf8(item);
}

// The order of attempts shows in the reasons: the value's name first (3), then its data as a path
// (4), then its data as a name (5). AcmeTray names no program by itself, so its command line has
// to lead to Acme, while the unnamed value has nothing but its data to go by.
TEST_F(FixedKeyPasses, RunValuesGoToTheirProgramByNameThenByData) {
  AddKey(RegRoot::CurrentUser, kRun,
         {{u"Harborlight Sync", u"\"C:\\Program Files\\Harborlight\\hsync.exe\" /tray"},
          {u"AcmeTray", u"\"C:\\Program Files\\Acme\\Writer\\acmewriter.exe\" /tray"},
          {u"SecurityHealth", u"%windir%\\system32\\SecurityHealthSystray.exe"},
          {u"", u"C:\\Program Files\\Harborlight\\hsync.exe"}});
  // The key is written without a closing backslash, yet the item expected below has one before " :
  // ", because the pass adds it when it forms the key's path. This value is found by its name, as
  // in the key's ordinary view.
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run",
         {{u"Acme Writer", u"C:\\Program Files\\Acme\\Writer\\acmewriter.exe"}});
  FindApps_Registry_By_EntryValues();

  const Text run = Text(kUserRoot) + Text(kRun) + u" : ";
  ExpectOwner(run + u"Harborlight Sync", FHarbor, u"FindApps_Registry_By_EntryValues-3");
  // A command line is not a path: its data is tried as a name.
  ExpectOwner(run + u"AcmeTray", FAcme, u"FindApps_Registry_By_EntryValues-5");
  ExpectOwner(run + u"SecurityHealth", nullptr, u"");
  // The run key's default value is found its owner but stays where the removal never deletes.
  ExpectReached(run + u"@", u"FindApps_Registry_By_EntryValues-4");
  ExpectOwner(Text(kMachineRoot) + u"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run\\ : Acme Writer", FAcme,
              u"FindApps_Registry_By_EntryValues-3");
  // Counting offers shows what the owner alone cannot. The data of Harborlight Sync leads to the
  // same program as its name, so going on to the data after a hit would leave the owner unchanged
  // but raise the count to 2.
  size_t harborOffers = 0;
  for (const TOffer& offer : FOffers) harborOffers += FastSameText(offer.FItem, run + u"Harborlight Sync") ? 1 : 0;
  EXPECT_EQ(harborOffers, 1u) << "a value whose name found its owner is not read";
}

// What a subkey holds comes first: the folder in hsync.exe's values leads to Harborlight (1). The
// overlay holds only a class id, which names no program, so its own name is used (3). The leading
// blanks of that name are passed over in the search but stay in the item, since without them it
// would name a different key.
TEST_F(FixedKeyPasses, SubKeyContentsGiveTheirProgramsFolderOrName) {
  AddKey(RegRoot::LocalMachine, Text(kAppPaths) + u"hsync.exe",
         {{u"", u"C:\\Program Files\\Harborlight\\hsync.exe"}, {u"Path", u"C:\\Program Files\\Harborlight\\"}});
  AddKey(RegRoot::LocalMachine, Text(kAppPaths) + u"notepad.exe", {{u"Path", u"%SystemRoot%\\System32"}});
  AddKey(RegRoot::LocalMachine, Text(kAppPaths) + u"commonhelper.exe", {{u"Path", u"C:\\Program Files\\Common Files\\"}});
  AddKey(RegRoot::LocalMachine, Text(kOverlays) + u"   AcmeWriterOverlay", {{u"", u"{4A1B2C3D-0000-4000-8000-000000000001}"}});
  AddKey(RegRoot::CurrentUser, Text(kNotifications) + u"Microsoft.Windows.Photos_8wekyb3d8bbwe!App", {});
  FindApps_Registry_By_FullSubKeyContent();

  ExpectOwner(Text(kMachineRoot) + Text(kAppPaths) + u"hsync.exe\\", FHarbor, u"FindApps_Registry_By_FullSubKeyContent-1");
  ExpectOwner(Text(kMachineRoot) + Text(kOverlays) + u"   AcmeWriterOverlay\\", FAcme, u"FindApps_Registry_By_FullSubKeyContent-3");
  // A folder inside Windows and the Common Files folder, which many programs share, say nothing
  // about one program, so neither key may be offered. The third item is a Microsoft package.
  for (const Text& item : {Text(kMachineRoot) + Text(kAppPaths) + u"notepad.exe\\", Text(kMachineRoot) + Text(kAppPaths) + u"commonhelper.exe\\",
                           Text(kUserRoot) + Text(kNotifications) + u"Microsoft.Windows.Photos_8wekyb3d8bbwe!App\\"})
    EXPECT_FALSE(Offered(item)) << TextToUtf8(item);
}

TEST_F(FixedKeyPasses, AKeyThatTakesLongerThanItsBudgetIsLeftForTheNext) {
  for (const char16_t* name : {u"alpha.exe", u"beta.exe", u"gamma.exe"})
    AddKey(RegRoot::LocalMachine, Text(kAppPaths) + name, {});
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ShellCompatibility\\Applications\\delta.exe", {});
  // Every offer moves the fake clock just past one key's budget, so no real time passes and the
  // result is exact. Of the four subkeys two are offered, one from each key. A budget shared by
  // all keys would give 1 and no budget at all would give 4.
  FOnOffer = [this] { m.time.Advance(kFixedKeyBudgetMs + 1); };
  FindApps_Registry_By_TopKey();
  // One subkey of each key, then its budget is spent.
  EXPECT_EQ(FOffers.size(), 2u);
}

TEST_F(FixedKeyPasses, AScanTurnedInstantStopsThePasses) {
  for (const char16_t* name : {u"alpha.exe", u"beta.exe", u"gamma.exe"})
    AddKey(RegRoot::LocalMachine, Text(kAppPaths) + name, {});
  AddKey(RegRoot::CurrentUser, Text(kAppPaths) + u"delta.exe", {});
  AddKey(RegRoot::CurrentUser, kRun, {{u"Zorbtool", u"C:\\Tools\\zorb.exe"}});
  // The mode changes during the first offer, in the middle of a key. The two subkeys left in that
  // key, the same key under the current user and the three passes started afterwards must all add
  // nothing, so the count stays at 1 to the end.
  FOnOffer = [] { GLOB_ScanMode = TScanMode::smInstant; };
  FindApps_Registry_By_TopKey();
  EXPECT_EQ(FOffers.size(), 1u);
  FindApps_Registry_By_EntryValues();
  FindApps_Registry_By_EntryNames();
  FindApps_Registry_By_FullSubKeyContent();
  EXPECT_EQ(FOffers.size(), 1u);
}

}  // namespace
