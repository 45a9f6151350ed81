// The software-key and policy passes over a fake machine with vendor keys
// under "Software", their product keys and the policy keys.
#include "engine/discovery/OfferWatchFixture.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/vendors/SoftwareKeyPasses.h"

namespace {

using platform::RegRoot;

// Lumenfold Studio and Quartzline share the maker's folder, as they share a vendor key below;
// Zorbtool has its maker to itself.
constexpr const char16_t* kLumenfoldDir = u"C:\\Program Files\\Brightwater Labs\\Lumenfold Studio\\";
constexpr const char16_t* kQuartzDir = u"C:\\Program Files\\Brightwater Labs\\Quartzline\\";
constexpr const char16_t* kZorbDir = u"C:\\Program Files\\Zorbworks\\Zorbtool\\";

class SoftwareKeyPasses : public OfferWatchTest {
 protected:
  void SetUp() override {
    OfferWatchTest::SetUp();
    for (const char16_t* dir : {kLumenfoldDir, kQuartzDir, kZorbDir}) m.fs.AddFile(Text(dir) + u"main.exe", "MZ");
    FLumenfold = AddProgramWithDir(u"Lumenfold Studio", kLumenfoldDir);
    FQuartz = AddProgramWithDir(u"Quartzline", kQuartzDir);
    FZorb = AddProgramWithDir(u"Zorbtool", kZorbDir);
  }
  static Text Item(RegRoot root, TextView path) { return RegKeyItem(root, path); }
  TApp* FLumenfold = nullptr;
  TApp* FQuartz = nullptr;
  TApp* FZorb = nullptr;
};

// The keys would otherwise be easy finds: the product key is called Quartzline and its values name
// that program's folder and file. A count of zero therefore shows that the vendor name alone
// stopped the pass. The two Microsoft spellings differ in case and in the blank.
TEST_F(SoftwareKeyPasses, VendorKeysOfWindowsShortOrInTheSkipSetAreNeverExamined) {
  for (const char16_t* vendor : {u"MICROSOFT Quartzline", u"microsoftquartzline", u"Qz", u"ODBC"})
    AddKey(RegRoot::LocalMachine, u"Software\\" + Text(vendor) + u"\\Quartzline",
           {{u"InstallDir", kQuartzDir}, {u"Filename", u"C:\\Program Files\\Brightwater Labs\\Quartzline\\main.exe"}});
  FindApps_Registry_SoftwareKeys();
  for (const char16_t* vendor : {u"MICROSOFT Quartzline", u"microsoftquartzline", u"\\Qz\\", u"\\ODBC\\"})
    EXPECT_FALSE(Offered(vendor)) << TextToUtf8(vendor);
  EXPECT_EQ(FQuartz->RegKeys().Count(), 0);
}

// One vendor key, two listed products and one gone: removing the whole key
// with either program would take the other's settings along. A faster scan
// gives no product key first, so only the vendor methods decide.
class VendorFixture : public SoftwareKeyPasses {
 protected:
  // Seeds both vendors, runs the pass in the given mode and checks what holds in either: the key
  // of the unlisted Oldtool and the shared vendor key have no owner, and Zorbtool has its product
  // key. The tests add what differs by mode.
  void ScanVendors(TScanMode mode) {
    // InstallDir names one program's folder and so argues for giving it the whole key; with two
    // listed products below, that must not happen.
    AddKey(RegRoot::LocalMachine, kVendor, {{u"InstallDir", kLumenfoldDir}, {u"Version", u"5.1"}});
    for (const char16_t* product : {u"Lumenfold Studio", u"Quartzline", u"Oldtool"})
      AddKey(RegRoot::LocalMachine, kVendor + Text(product), {{u"Language", u"en"}});
    // A vendor whose one listed product is one program's.
    AddKey(RegRoot::LocalMachine, kZorbVendor, {{u"InstallDir", kZorbDir}});
    for (const char16_t* product : {u"Zorbtool", u"Oldtool"})
      AddKey(RegRoot::LocalMachine, kZorbVendor + Text(product), {{u"Language", u"en"}});
    GLOB_ScanMode = mode;
    FindApps_Registry_SoftwareKeys();
    EXPECT_EQ(OwnersOf(Item(RegRoot::LocalMachine, kVendor + Text(u"Oldtool"))), 0u);
    EXPECT_EQ(OwnersOf(Item(RegRoot::LocalMachine, kVendor)), 0u);
    EXPECT_TRUE(FZorb->HasData(Item(RegRoot::LocalMachine, kZorbVendor + Text(u"Zorbtool")), 0));
  }
  static constexpr const char16_t* kVendor = u"Software\\Brightwater Labs\\";
  static constexpr const char16_t* kZorbVendor = u"Software\\Zorbworks\\";
};

TEST_F(VendorFixture, InANormalScanEachProgramKeepsItsProductKeyAndNoneTakesTheVendorKey) {
  ScanVendors(TScanMode::smNormal);
  EXPECT_TRUE(FLumenfold->HasData(Item(RegRoot::LocalMachine, kVendor + Text(u"Lumenfold Studio")), 0));
  EXPECT_TRUE(FQuartz->HasData(Item(RegRoot::LocalMachine, kVendor + Text(u"Quartzline")), 0));
  // Once its product key is the program's, the vendor key counts as held.
  EXPECT_FALSE(FZorb->HasData(Item(RegRoot::LocalMachine, kZorbVendor), 0));
}

// Quartzline's product key stays without an owner here, where the normal scan gives it to its
// program. Zorbworks has one listed product beside Oldtool, so its vendor key can go to Zorbtool
// whole.
TEST_F(VendorFixture, InAFasterScanOnlyAVendorKeyOfOneProgramGoesToIt) {
  ScanVendors(TScanMode::smFaster);
  EXPECT_EQ(OwnersOf(Item(RegRoot::LocalMachine, kVendor + Text(u"Quartzline"))), 0u);
  EXPECT_TRUE(FZorb->HasData(Item(RegRoot::LocalMachine, kZorbVendor), 0));
}

TEST_F(SoftwareKeyPasses, VendorValuesNamingPathsGiveTheVendorKeyButVersionAndWindowsPathsDoNot) {
  struct TCase {
    const char16_t* FVendor;
    const char16_t* FValueName;
    const char16_t* FValue;
    bool FTaken;
  };
  // The first three name Zorbtool's folder: plain, through a file in it, and in quotes without the
  // closing backslash. The fourth holds the same folder under a value name that is passed over,
  // the fifth lies in the Windows folder, and the last is no path.
  const TCase cases[] = {
      {u"Zorbvendor1", u"InstallDir", kZorbDir, true},
      {u"Zorbvendor2", u"PathToExe", u"C:\\Program Files\\Zorbworks\\Zorbtool\\main.exe", true},
      {u"Zorbvendor3", u"Location", u"\"C:\\Program Files\\Zorbworks\\Zorbtool\"", true},
      {u"Zorbvendor4", u"Version", kZorbDir, false},
      {u"Zorbvendor5", u"InstallDir", u"C:\\WINDOWS\\Zorbtool\\", false},
      {u"Zorbvendor6", u"InstallDir", u"1.2", false},
  };
  for (const TCase& c : cases) AddKey(RegRoot::CurrentUser, u"Software\\" + Text(c.FVendor), {{c.FValueName, c.FValue}});
  GLOB_ScanMode = TScanMode::smFaster;  // the path method runs in every mode
  FindApps_Registry_SoftwareKeys();
  for (const TCase& c : cases) {
    const Text item = Item(RegRoot::CurrentUser, u"Software\\" + Text(c.FVendor));
    EXPECT_EQ(FZorb->HasData(item, 0), c.FTaken) << TextToUtf8(c.FVendor);
    // The text in angle brackets names the method that offered the item; checking it as well shows
    // that the key came through the vendor's values and not by another way.
    EXPECT_EQ(Offered(item + u" <FindApps_Registry_SoftwareKeys_m3>"), c.FTaken) << TextToUtf8(c.FVendor);
  }
}

TEST_F(SoftwareKeyPasses, ReferencedPathsAreTriedOnlyForCommonNamesAndAtMostTenPaths) {
  const Text zorbExe = Text(kZorbDir) + u"main.exe";
  AddKey(RegRoot::LocalMachine, u"Software\\Audacity\\Settings", {{u"Filename", zorbExe.c_str()}});
  AddKey(RegRoot::LocalMachine, u"Software\\Qzxvendor\\Settings", {{u"Filename", zorbExe.c_str()}});
  AddKey(RegRoot::CurrentUser, u"Software\\Audacity\\Settings", {{u"Filename", zorbExe.c_str()}});
  // Parts a to k add 11 files to the main.exe of Settings, 12 different paths in all and over the
  // limit of ten. The key of the same name under LocalMachine has one path and is still taken, so
  // the two roots are counted apart.
  for (int i = 0; i < 11; ++i) {
    const Text n = Text(1, static_cast<char16_t>(u'a' + i));
    AddKey(RegRoot::CurrentUser, u"Software\\Audacity\\Part" + n, {{u"Filename", (Text(kZorbDir) + n + u".dll").c_str()}});
  }
  // Called directly, so that no other method can give the key.
  FindApps_Registry_SoftwareKeys_m1();
  EXPECT_TRUE(FZorb->HasData(Item(RegRoot::LocalMachine, u"Software\\Audacity"), 0));
  EXPECT_FALSE(FZorb->HasData(Item(RegRoot::LocalMachine, u"Software\\Qzxvendor"), 0)) << "not a common name";
  EXPECT_FALSE(FZorb->HasData(Item(RegRoot::CurrentUser, u"Software\\Audacity"), 0)) << "more than ten paths";
}

TEST_F(SoftwareKeyPasses, AnInstantScanStopsTheProductMethodsButNotTheVendorMethods) {
  AddKey(RegRoot::LocalMachine, u"Software\\Zorbworks\\Zorbtool", {{u"Language", u"en"}});
  AddKey(RegRoot::LocalMachine, u"Software\\Zorbworks", {{u"InstallDir", kZorbDir}});
  GLOB_ScanMode = TScanMode::smInstant;
  FindApps_Registry_SoftwareKeys();
  FindApps_Registry_Policies();
  EXPECT_TRUE(Offered(u"<FindApps_Registry_SoftwareKeys_m1-1>"));
  EXPECT_TRUE(Offered(u"<FindApps_Registry_SoftwareKeys_m3>"));
  // Without the closing bracket the text covers each step of the method, such as "m2-2>".
  EXPECT_FALSE(Offered(u"<FindApps_Registry_SoftwareKeys_m2"));
  EXPECT_FALSE(Offered(u"<FindApps_Registry_SoftwareKeys_m4"));
}

TEST_F(SoftwareKeyPasses, ProductsGoByTheirOwnNameThenWithTheVendorsFirstWord) {
  // No listed program is called Qzxtool, so a second try adds Zorbworks, the vendor's first word.
  // The test looks for the "m2-2" tag of that try and not for an owner.
  AddKey(RegRoot::LocalMachine, u"Software\\Zorbworks Inc\\Qzxtool", {{u"Language", u"en"}});
  AddKey(RegRoot::LocalMachine, u"Software\\Brightwater Labs\\Quartzline", {{u"Language", u"en"}});
  FindApps_Registry_SoftwareKeys_m2();
  EXPECT_TRUE(FQuartz->HasData(Item(RegRoot::LocalMachine, u"Software\\Brightwater Labs\\Quartzline"), 0));
  EXPECT_TRUE(Offered(u"Zorbworks Inc\\Qzxtool\\ <FindApps_Registry_SoftwareKeys_m2-2>"));
}

TEST_F(SoftwareKeyPasses, PolicyKeysGoByProductThenVendorAndProductUnderEveryRoot) {
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Policies\\Brightwater Labs\\Quartzline", {{u"Updates", u"0"}});
  // Neither part alone is a program's name; "Lumenfold" and "Studio" joined give "Lumenfold
  // Studio", which is the second try.
  AddKey(RegRoot::CurrentUser, u"SOFTWARE\\Policies\\Lumenfold\\Studio", {{u"Updates", u"0"}});
  // Blanks and quotes around the product name must not hide the key.
  AddKey(RegRoot::ClassesRoot, u"SOFTWARE\\Policies\\Zorbworks\\ \"Zorbtool\" ", {{u"Updates", u"0"}});
  // Quartzline is listed, so it is the vendor's name that keeps this key from being offered.
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Wow6432Node\\Policies\\Microsoft Corp\\Quartzline", {{u"Updates", u"0"}});
  FindApps_Registry_Policies();
  EXPECT_TRUE(Offered(u"Brightwater Labs\\Quartzline\\ <FindApps_Registry_Policies-1>"));
  EXPECT_TRUE(FQuartz->HasData(Item(RegRoot::LocalMachine, u"SOFTWARE\\Policies\\Brightwater Labs\\Quartzline"), 0));
  EXPECT_TRUE(FLumenfold->HasData(Item(RegRoot::CurrentUser, u"SOFTWARE\\Policies\\Lumenfold\\Studio"), 0));
  EXPECT_TRUE(Offered(u"Lumenfold\\Studio\\ <FindApps_Registry_Policies-2>"));
  EXPECT_TRUE(Offered(u"HKEY_CLASSES_ROOT\\SOFTWARE\\Policies\\Zorbworks\\"));
  EXPECT_FALSE(Offered(u"Microsoft Corp"));
}

}  // namespace
