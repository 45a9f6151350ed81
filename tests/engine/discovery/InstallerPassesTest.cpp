// The Windows Installer passes over a fake machine with the installer's
// product, feature, dependency and per-user component and product keys.
#include <algorithm>

#include "engine/discovery/PassFixture.h"
#include "engine/discovery/installer/InstallerPasses.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/globals/EngineGlobals.h"

namespace {

using platform::RegRoot;

// Packed product codes, in the order the fake lists them.
constexpr const char16_t* kQuartzCode = u"1A2B3C4D5E6F70811223344556677881";
constexpr const char16_t* kZorbCode = u"2A2B3C4D5E6F70811223344556677882";
constexpr const char16_t* kUnclaimedCode = u"3A2B3C4D5E6F70811223344556677883";
// Quartzline's second product code sorts after its first, so the first is met earlier and is the
// one the program keeps. Changing the leading digits would change that order and with it what the
// tests expect.
constexpr const char16_t* kSecondQuartzCode = u"4A2B3C4D5E6F70811223344556677884";
// Packed component codes.
constexpr const char16_t* kComponent1 = u"1C0FFEE0AB12CD34EF56AB78CD90EF01";
constexpr const char16_t* kComponent2 = u"2C0FFEE0AB12CD34EF56AB78CD90EF02";
constexpr const char16_t* kComponent3 = u"3C0FFEE0AB12CD34EF56AB78CD90EF03";
constexpr const char16_t* kComponent4 = u"4C0FFEE0AB12CD34EF56AB78CD90EF04";
constexpr const char16_t* kComponent5 = u"5C0FFEE0AB12CD34EF56AB78CD90EF05";
constexpr const char16_t* kUserData = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\";
// The same path as kUserData with the root's name in front, as items are written. Keys are added
// through the one and looked up through the other, so the two must be changed together.
constexpr const char16_t* kUserDataItem =
    u"hkey_local_machine\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\";

// The tests have two kinds of evidence: what a program holds in the end, and FTaken, the offers
// that were accepted on the way. The second is needed where a value finds an owner while the key
// around it must not.
class InstallerPasses : public PassTest {
 protected:
  void SetUp() override {
    PassTest::SetUp();
    // Only accepted offers are kept, so an item missing from FTaken was either refused or never
    // offered. Each is stored as a Text of its own, because the callback receives just a view.
    WatchRegOffers([this](TextView item, TextView, bool taken) {
      if (taken) FTaken.emplace_back(item);
    });
    // All four folders get an executable, but only the first two become programs below. The other
    // two stand ready for the test in which products without an owner turn into programs.
    for (const char16_t* file : {u"C:\\Program Files\\Quartzline\\quartzline.exe", u"C:\\Program Files\\Zorbtool\\zorb.exe",
                                 u"C:\\Program Files\\Audacity\\audacity.exe",
                                 u"C:\\Program Files\\VideoLAN\\VLC\\vlc.exe"})
      m.fs.AddFile(file, "MZ");
    FQuartz = AddProgramWithDir(u"Quartzline", u"C:\\Program Files\\Quartzline\\");
    FZorb = AddProgramWithDir(u"Zorbtool", u"C:\\Program Files\\Zorbtool\\");
  }
  void TearDown() override {
    // The watcher holds a pointer to this fixture, so it is removed before the base class takes
    // the machine down; left in place, it could be called for a test object that is gone.
    WatchRegOffers(nullptr);
    PassTest::TearDown();
  }
  void AddProduct(const char16_t* code, const char16_t* name) {
    AddKey(RegRoot::ClassesRoot, u"Installer\\Products\\" + Text(code), {{u"ProductName", name}});
  }
  // A component with its clients, each naming the component's key path.
  void AddComponent(const char16_t* component, TTextValues clients) {
    // Each value's name is the packed code of a client product and its data is the path that
    // product gives for the component. That is why the tests write a client's item as the
    // component's item, " : " and the code.
    AddKey(RegRoot::LocalMachine, kUserData + Text(u"Components\\") + component, clients);
  }
  static Text ComponentItem(const char16_t* component) { return kUserDataItem + Text(u"Components\\") + component + u"\\"; }
  // The comparison ignores case, so a test about case has to look for items that differ in more
  // than their case.
  bool Taken(TextView item) const {
    return std::any_of(FTaken.begin(), FTaken.end(), [item](const Text& taken) { return FastSameText(taken, item); });
  }
  TApp* FQuartz = nullptr;
  TApp* FZorb = nullptr;
  std::vector<Text> FTaken;
};

// The term is what remains once the number and the structural elements are gone. For
// 02:\Classes\.qlx\OpenWithProgids\Quartz.Doc the root, the extension and the list's name fall
// away in front; for QuartzKey the part from SupportedTypes on falls away behind. Nothing left, or
// text that is no key path, gives an empty term.
TEST_F(InstallerPasses, AComponentKeyPathGivesTheNameBelowItsStructuralWords) {
  const std::pair<Text, Text> cases[] = {
      {u"01:\\Vendor\\App\\Settings", u"Vendor\\App\\Settings"},  // "\software\" folded before
      {u"02:\\Classes\\.qlx\\OpenWithProgids\\Quartz.Doc", u"Quartz.Doc"},
      {u"12:\\Installer\\Dependencies\\QuartzKey\\SupportedTypes\\x", u"QuartzKey"},
      {u"01:\\Software\\", u""},
      {u"no key path", u""},
  };
  for (const auto& [data, expected] : cases) EXPECT_EQ(InstallerComponentKeyTerm(data), expected) << TextToUtf8(data);
}

// Two products carry Quartzline's name, but a program takes one code only. The first found is
// stored in the program and, in lower case, in the global map from code to program. The second is
// left without an owner. The Features key is claimed by its code, as its only value, Main, says
// nothing of Quartzline.
TEST_F(InstallerPasses, ProductKeysAreTiedToTheProgramOfTheirNameOnce) {
  AddProduct(kQuartzCode, u"Quartzline");
  AddProduct(kSecondQuartzCode, u"Quartzline");
  AddProduct(kUnclaimedCode, u"Unclaimed Product");
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Installer\\Features\\" + Text(kQuartzCode), {{u"Main", u""}});
  FindApps_Registry_Installer_Products();
  EXPECT_TRUE(FastSameText(FQuartz->InstallerProductID(), kQuartzCode));
  Text owner;
  ASSERT_TRUE(GLOB_AllInstallerProductIDs->TryGetValue(FastLowerCase(kQuartzCode), owner));
  EXPECT_EQ(owner, FQuartz->AppID());
  // Lookups use the lower-case code because the map's keys are stored that way; asking with the
  // code as declared could miss an entry and make these negative checks pass for the wrong reason.
  EXPECT_FALSE(GLOB_AllInstallerProductIDs->Exists(FastLowerCase(kSecondQuartzCode))) << "it carries another code";
  EXPECT_FALSE(GLOB_AllInstallerProductIDs->Exists(FastLowerCase(kUnclaimedCode)));
  EXPECT_TRUE(FQuartz->HasData(u"HKEY_CLASSES_ROOT\\Installer\\Products\\" + Text(kQuartzCode) + u"\\", 0));
  EXPECT_TRUE(FQuartz->HasData(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Installer\\Features\\" + Text(kQuartzCode) + u"\\", 0));
  EXPECT_EQ(OwnersOf(u"HKEY_CLASSES_ROOT\\Installer\\Products\\" + Text(kSecondQuartzCode) + u"\\"), 0u);
}

// Each place is listed once; its keys are found in any case, and a place that
// refuses its listing is still probed.
TEST_F(InstallerPasses, AProductsKeysInEveryPlaceAreFoundWhateverTheirCase) {
  AddProduct(kQuartzCode, u"Quartzline");
  AddKey(RegRoot::CurrentUser, u"SOFTWARE\\Microsoft\\Installer\\Products\\" + FastLowerCase(kQuartzCode), {});
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Installer\\Products\\" + Text(kQuartzCode), {});
  // This puts another product's code into the machine's Features place, so that place can be
  // listed without holding Quartzline's code. The last loop then shows that a place is claimed
  // only when the key is there.
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Installer\\Features\\" + Text(kZorbCode), {});
  // The listing of this place is refused although the key exists in it, so the expectation for
  // HKEY_LOCAL_MACHINE below can be met only by asking for the exact key.
  m.reg.DenyAccess(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Installer\\Products");
  FindApps_Registry_Installer_Products();
  for (const char16_t* place : {u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Installer\\Products\\",
                                u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Installer\\Products\\"})
    EXPECT_TRUE(FQuartz->HasData(place + Text(kQuartzCode) + u"\\", 0)) << TextToUtf8(place);
  for (const char16_t* place : {u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Installer\\Features\\",
                                u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Installer\\Features\\"})
    EXPECT_FALSE(FQuartz->HasData(place + Text(kQuartzCode) + u"\\", 0)) << TextToUtf8(place);
}

// The component's clients decide: one program for all of them, else nobody.
TEST_F(InstallerPasses, AComponentGoesToAProgramOnlyWhenEveryClientIsItsProduct) {
  AddProduct(kQuartzCode, u"Quartzline");
  AddProduct(kZorbCode, u"Zorbtool");
  AddProduct(kUnclaimedCode, u"Unclaimed Product");
  const Text path = u"C:\\Program Files\\Quartzline\\quartzline.exe";
  // Five components cover the cases: a single owned client, an owned one beside an unclaimed one,
  // two clients with different owners, an unclaimed client whose path lies in Quartzline's folder,
  // and an unclaimed client whose path lies in Windows.
  AddComponent(kComponent1, {{kQuartzCode, path.c_str()}});
  // Shared with a product still installed that no program claimed: removing
  // it with Quartzline would break that product's repair and uninstall.
  AddComponent(kComponent2, {{kQuartzCode, path.c_str()}, {kUnclaimedCode, path.c_str()}});
  AddComponent(kComponent3, {{kQuartzCode, path.c_str()}, {kZorbCode, u"C:\\Program Files\\Zorbtool\\zorb.exe"}});
  AddComponent(kComponent4, {{kUnclaimedCode, path.c_str()}});
  AddComponent(kComponent5, {{kUnclaimedCode, u"C:\\Windows\\System32\\quartz.dll"}});
  // The order matters: the products pass ties codes to programs, and the components pass judges
  // clients by those ties. Run the other way round, every client would count as unclaimed.
  FindApps_Registry_Installer_Products();
  FindApps_Registry_Installer_Components();

  EXPECT_TRUE(FQuartz->HasData(ComponentItem(kComponent1), 0));
  // Ownership alone would not show a value below the key being accepted, so every accepted item is
  // also compared with the component's item as a prefix, which covers the key and all of its
  // values.
  for (const char16_t* component : {kComponent2, kComponent3}) {
    EXPECT_EQ(OwnersOf(ComponentItem(component)), 0u) << TextToUtf8(component);
    EXPECT_TRUE(std::none_of(FTaken.begin(), FTaken.end(),
                             [&](const Text& item) { return FastStartsText(ComponentItem(component), item); }))
        << "nothing further is tried for " << TextToUtf8(component);
  }
  // No client owned: the component's paths name the owner of its value.
  EXPECT_TRUE(Taken(ComponentItem(kComponent4) + u" : " + kUnclaimedCode));
  // Only the value went to Quartzline. The key stays without an owner, because its client is a
  // product no program has claimed.
  EXPECT_EQ(OwnersOf(ComponentItem(kComponent4)), 0u);
  EXPECT_FALSE(Taken(ComponentItem(kComponent5) + u" : " + kUnclaimedCode));
}

// A component is read where it is first listed: listed again in another case
// (under the 32-bit twin of the user's key) it is passed over.
TEST_F(InstallerPasses, AComponentListedTwiceInAnyCaseIsReadOnce) {
  const Text path = u"C:\\Program Files\\Quartzline\\quartzline.exe";
  // The products pass is not run here, so the client is unclaimed and its path decides. Both
  // listings hold the same client and path; only the place and the case of the component's code
  // differ, so a second acceptance could come only from reading the component again.
  AddComponent(kComponent4, {{kUnclaimedCode, path.c_str()}});
  const Text twinUserData = WowTwinPath(kUserData);
  const Text lowerComponent = FastLowerCase(kComponent4);
  AddKey(RegRoot::LocalMachine, twinUserData + u"Components\\" + lowerComponent, {{kUnclaimedCode, path.c_str()}});
  FindApps_Registry_Installer_Components();

  EXPECT_TRUE(Taken(ComponentItem(kComponent4) + u" : " + kUnclaimedCode));
  const Text twinItem = u"hkey_local_machine\\" + twinUserData + u"Components\\" + lowerComponent + u"\\";
  EXPECT_FALSE(Taken(twinItem + u" : " + kUnclaimedCode));
}

// A client met pointing into Windows is passed over in every later component,
// whatever its case; other clients are still offered.
TEST_F(InstallerPasses, AClientOnceSeenInWindowsIsPassedOverInLaterComponents) {
  // The test rests on the components being read in the order of their codes: the first marks the
  // client as Windows' own, and only then is the second reached. Its path leads into Quartzline's
  // folder and would be accepted otherwise, as the third component shows with a different client.
  const Text path = u"C:\\Program Files\\Quartzline\\quartzline.exe";
  AddComponent(kComponent1, {{kUnclaimedCode, u"C:\\Windows\\System32\\quartz.dll"}});
  const Text unclaimedLower = FastLowerCase(kUnclaimedCode);
  AddComponent(kComponent2, {{unclaimedLower.c_str(), path.c_str()}});
  AddComponent(kComponent3, {{kSecondQuartzCode, path.c_str()}});
  FindApps_Registry_Installer_Components();

  EXPECT_FALSE(Taken(ComponentItem(kComponent2) + u" : " + unclaimedLower));
  EXPECT_TRUE(Taken(ComponentItem(kComponent3) + u" : " + kSecondQuartzCode));
}

// Names alone decide here, since without the products pass no code is tied to a program. A feature
// may match by its name or, like HelpFiles, by its data. The whole key follows when the owned
// features agree: DefaultFeature does not stand in the way, but MicrosoftRuntime does, and
// Zorbtool then gets its value without the key.
TEST_F(InstallerPasses, FeaturesAndDependenciesGoToTheOwnerOfTheirNames) {
  AddKey(RegRoot::ClassesRoot, u"Installer\\Features\\" + Text(kQuartzCode),
         {{u"Quartzline", u""}, {u"HelpFiles", u"Quartzline"}, {u"DefaultFeature", u""}});
  AddKey(RegRoot::ClassesRoot, u"Installer\\Features\\" + Text(kZorbCode),
         {{u"Zorbtool", u""}, {u"MicrosoftRuntime", u""}});
  AddKey(RegRoot::ClassesRoot, u"Installer\\Dependencies\\QuartzKey", {{u"DisplayName", u"Quartzline"}});
  AddKey(RegRoot::ClassesRoot, u"Installer\\Dependencies\\VCRedist", {{u"DisplayName", u"Microsoft Visual C++ 2015"}});
  FindApps_Registry_Installer_Features();
  FindApps_Registry_Installer_Dependencies();

  const Text quartzFeatures = u"HKEY_CLASSES_ROOT\\Installer\\Features\\" + Text(kQuartzCode) + u"\\";
  EXPECT_TRUE(Taken(quartzFeatures + u" : Quartzline"));
  EXPECT_TRUE(Taken(quartzFeatures + u" : HelpFiles")) << "by its value";
  EXPECT_TRUE(Taken(quartzFeatures)) << "every owned feature gives the same term";
  const Text zorbFeatures = u"HKEY_CLASSES_ROOT\\Installer\\Features\\" + Text(kZorbCode) + u"\\";
  EXPECT_TRUE(Taken(zorbFeatures + u" : Zorbtool"));
  EXPECT_FALSE(Taken(zorbFeatures)) << "a Microsoft feature beside it";
  EXPECT_TRUE(Taken(u"HKEY_CLASSES_ROOT\\Installer\\Dependencies\\QuartzKey\\"));
  EXPECT_TRUE(std::none_of(GLOB_FindAdd_NoHits->begin(), GLOB_FindAdd_NoHits->end(), [](const TAddDataIfExistsData& miss) {
    return FastContainsText(u"VCRedist", miss.NewData);
  })) << "Windows' own dependency is not offered";
}

TEST_F(InstallerPasses, UnownedProductsBecomeProgramsWithTheirOwnPublisherAndVersion) {
  auto addProperties = [&](const char16_t* code, TTextValues values) {
    AddKey(RegRoot::LocalMachine, kUserData + Text(u"Products\\") + code + u"\\InstallProperties", values);
  };
  // This product lies in the folder of a program already known, so its key goes to Quartzline and
  // its own name makes no second program. The location has no closing backslash, unlike the folder
  // the program was given, and must still match it.
  addProperties(kQuartzCode, {{u"DisplayName", u"Quartzline Suite"}, {u"InstallLocation", u"C:\\Program Files\\Quartzline"}});
  // The location is quoted and ends in a backslash. The folder expected below is the same path
  // without quotes and in lower case, with one backslash at the end.
  addProperties(kZorbCode, {{u"DisplayName", u"Audacity"}, {u"Publisher", u"Akeo Consulting"},
                            {u"DisplayVersion", u"3.4.2"}, {u"InstallLocation", u"\"C:\\Program Files\\Audacity\\\""}});
  addProperties(kUnclaimedCode, {{u"DisplayName", u"VLC media player"}, {u"Publisher", u"VideoLAN"},
                                 {u"DisplayVersion", u"3.0.20"}, {u"InstallLocation", u"C:\\Program Files\\VideoLAN\\VLC\\"}});
  // From here on come three products that must not become programs: one published by Microsoft,
  // one in a Microsoft SDKs folder that states no publisher, and one with no location at all.
  addProperties(kSecondQuartzCode, {{u"DisplayName", u"Office Tool"}, {u"Publisher", u"Microsoft Corporation"},
                                    {u"InstallLocation", u"C:\\Program Files\\Tools\\Office\\"}});
  addProperties(u"5A2B3C4D5E6F70811223344556677885",
                {{u"DisplayName", u"Vendor Kit"}, {u"InstallLocation", u"C:\\Program Files\\Microsoft SDKs\\Kit\\"}});
  addProperties(u"6A2B3C4D5E6F70811223344556677886", {{u"DisplayName", u"No Location"}});
  FindApps_Registry_Installer_Components_Products();

  EXPECT_TRUE(FQuartz->HasData(kUserDataItem + Text(u"Products\\") + kQuartzCode + u"\\", 0));
  EXPECT_TRUE(AppsNamed(u"Quartzline Suite").empty());
  struct TExpected {
    const char16_t* FName;
    const char16_t* FPublisher;
    const char16_t* FVersion;
    const char16_t* FDir;
  };
  for (const TExpected& e : {TExpected{u"Audacity", u"Akeo Consulting", u"3.4.2", u"c:\\program files\\audacity\\"},
                             TExpected{u"VLC media player", u"VideoLAN", u"3.0.20", u"c:\\program files\\videolan\\vlc\\"}}) {
    TApp* app = OneApp(e.FName);
    // The check is fatal because the next lines use the pointer; a missing program ends the test
    // here instead of crashing it.
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Publisher(), e.FPublisher);
    EXPECT_EQ(app->Version(), e.FVersion);
    EXPECT_TRUE(app->HasData(e.FDir, 0)) << TextToUtf8(e.FDir);
    EXPECT_FALSE(app->MainAppDir().empty());
  }
  for (const char16_t* name : {u"Office Tool", u"Vendor Kit", u"No Location"})
    EXPECT_TRUE(AppsNamed(name).empty()) << TextToUtf8(name);
}

}  // namespace
