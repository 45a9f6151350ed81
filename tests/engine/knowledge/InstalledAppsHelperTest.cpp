/*
 * Checks the global word sets and caches that the engine's helper unit creates at start-up. Most
 * are built-in lists, probed with words that must and must not be in them. Two sets, the package
 * names and the class names, are read from the registry of whichever machine is scoped when they
 * are built, so those cases fill a fake registry first and then build the sets again. As the
 * globals are shared by the whole program, the fixture puts the empty machine's sets back after
 * each case.
 */
#include <gtest/gtest.h>

#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "HelperUnitSetup.h"
#include "platform/fake/FakeMachine.h"
#include "support/FreshRun.h"

namespace {

using platform::RegRoot;

// Given without its root: the tests create it under LocalMachine, with the package's full name as
// the last part.
constexpr char16_t kRepository[] =
    u"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\PackageRepository\\Packages";
constexpr char16_t kCalculator[] = u"Microsoft.WindowsCalculator_11.2210.0.0_x64__8wekyb3d8bbwe";

class InstalledAppsHelperTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
  // Some tests build the registry's sets from a machine of their own: later
  // tests see the empty machine's sets again, and no answer drawn from theirs.
  void TearDown() override {
    // The empty machine must be in scope before the two sets are built, since they read the
    // registry at that moment.
    platform::FakeMachine empty;
    const platform::ScopedMachine scoped(empty);
    InitRegistryPackageNamesTree();
    InitClassesRootKeyNamesTree();
    ForgetWhatTheRunKept();
  }
};

TEST_F(InstalledAppsHelperTest, InitCreatesEveryGlobalOnce) {
  const void* globals[] = {
      GLOB_KnownGoodAppNames,       GLOB_KnownGoodAppPubs,     GLOB_PathTrimmer,
      GLOB_GenericPathWords,        GLOB_MSResStrCache1,       GLOB_MSResStrCache2,
      GLOB_BuiltinWinMsResData,     GLOB_ItemAppNameCache,     GLOB_GenericClassKeys,
      GLOB_BuiltinMSPackageNames,   GLOB_PackageNameCache,     GLOB_CompanySuffixes,
      GLOB_BuiltinWindowsAppNames,  GLOB_CompanySuffixesAndOr, GLOB_JunkTextMarkers,
      GLOB_BuiltinRejectNames,      GLOB_RegistryPackageNames, GLOB_ClassesRootKeyNames,
      GLOB_DataFileExtensions,      GLOB_UninstallerFileWordsTree, GLOB_GenericRootPaths,
      GLOB_AppxPackagesCache,       GLOB_AppxPackagesCache_Builtin,
  };
  for (const void* global : globals) EXPECT_NE(global, nullptr);
  // The address is kept to show that a second start-up leaves the existing set in place and does
  // not build another over it, which would strand pointers to the first.
  TFastStringTree* before = GLOB_GenericRootPaths;
  InstalledApps_Helper_Init();
  EXPECT_EQ(GLOB_GenericRootPaths, before);
  // The cache is still read on the next line, so finalizing must leave the globals usable.
  InstalledApps_Helper_Finalize();
  EXPECT_EQ(GLOB_ItemAppNameCache->CallerID(), u"GLOB_ItemAppNameCache");
}

TEST_F(InstalledAppsHelperTest, BuiltinSetsHoldTheirWords) {
  // The set's name is only a label for the failure message, as the tree's address would tell a
  // reader nothing.
  struct Case {
    const char* set;
    const TFastStringTree* tree;
    const char16_t* text;
    bool held;
  };
  // Each list is tried for words it holds, and several for near misses as well. "and" is absent
  // from the plain company words, while the and/or set has "or" together with "gmbh", so the two
  // are not interchangeable. Path words can include the leading backslash, as in "\launcher.exe".
  const Case cases[] = {
      {"path words", GLOB_GenericPathWords, u"\\launcher.exe", true},
      {"path words", GLOB_GenericPathWords, u"xboxgames", true},
      {"class keys", GLOB_GenericClassKeys, u"allfilesystemobjects", true},
      {"company words", GLOB_CompanySuffixes, u"S.\u00e0 r.l", true},
      {"company words", GLOB_CompanySuffixes, u"and", false},
      {"company words and/or", GLOB_CompanySuffixesAndOr, u"or", true},
      {"company words and/or", GLOB_CompanySuffixesAndOr, u"gmbh", true},
      {"Windows apps", GLOB_BuiltinWindowsAppNames, u"steps recorder", true},
      {"Windows apps", GLOB_BuiltinWindowsAppNames, u"minesweeper", false},
      {"extensions", GLOB_DataFileExtensions, u"svn-base", true},
      {"extensions", GLOB_DataFileExtensions, u".zip", false},  // stored without the point
      {"uninstaller words", GLOB_UninstallerFileWordsTree, u"unins000", true},
      {"root paths", GLOB_GenericRootPaths, u"users\\x\\appdata\\roaming", true},
      {"root paths", GLOB_GenericRootPaths, u"packagedcom\\package", true},  // a class subkey
      {"Microsoft packages", GLOB_BuiltinMSPackageNames, u"microsoft.windowscalculator", true},
      {"Microsoft packages", GLOB_BuiltinMSPackageNames, u"windowscalculator", true},
      {"rejected names", GLOB_BuiltinRejectNames, u"your company name", true},
      {"rejected names", GLOB_BuiltinRejectNames, u"notepad++", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.tree->Exists(c.text), c.held) << c.set << ": " << TextToUtf8(c.text);
}

TEST_F(InstalledAppsHelperTest, JunkMarkersMatchIgnoringCase) {
  EXPECT_TRUE(GLOB_JunkTextMarkers->HasMatch(u"ALL RIGHTS RESERVED by someone"));
  EXPECT_TRUE(GLOB_JunkTextMarkers->HasMatch(u"setup.EXE"));
  EXPECT_TRUE(GLOB_JunkTextMarkers->HasMatch(u"Windows \u00d0\u00b0\u00d0\u00b1"));  // UTF-8 read as cp1252
  EXPECT_TRUE(GLOB_JunkTextMarkers->HasMatch(u"see c:\\tools"));
  EXPECT_FALSE(GLOB_JunkTextMarkers->HasMatch(u"Vendor App 2.0"));
  // Fixes the number of markers, so adding or removing one has to be matched here.
  EXPECT_EQ(GLOB_JunkTextMarkers->PatternCount(), 58);
}

TEST_F(InstalledAppsHelperTest, BuiltinResourceAnswersAreKeyedByPackageAndKind) {
  Text value;
  ASSERT_TRUE(GLOB_BuiltinWinMsResData->TryGetValue(u"microsoft.windowscalculator:appname", value));
  EXPECT_EQ(value, u"Windows Calculator");
  // Asked for in mixed case, unlike the key above: these keys match whatever their case.
  ASSERT_TRUE(GLOB_BuiltinWinMsResData->TryGetValue(u"Microsoft.WindowsStore:AppPub", value));
  EXPECT_EQ(value, u"Microsoft Corporation");
}

TEST_F(InstalledAppsHelperTest, RegistryPackageNamesAndClassNames) {
  platform::FakeMachine machine;
  const platform::ScopedMachine scoped(machine);
  machine.reg.CreateKey(RegRoot::LocalMachine, Text(kRepository) + u"\\" + kCalculator);
  // The second source of package names: a package listed only here, and not in the repository,
  // must still reach the set.
  machine.reg.CreateKey(RegRoot::LocalMachine,
                        u"Software\\Classes\\PackagedCom\\Package\\VendorCo.PhotoTool_1.2.3.0_x64__abcdefghijkmn");
  // Of these, "vendor.document.12" is the one the test expects to find; the list of names further
  // down holds those that must be left out.
  for (const char16_t* name : {u"AppXabcdef12", u"calculator", u"Short12", u"{12345678-aaaa}", u".vendorext",
                               u"vendor.document.12", u"Microsoft.WindowsCalculator_8wekyb3d8bbwe",
                               u"PhotoTool.Image_", u"-leading.dash"})
    machine.reg.CreateKey(RegRoot::ClassesRoot, name);

  // The suite's set-up built both sets from the empty machine, so they have to be built again now
  // that the keys exist.
  InitRegistryPackageNamesTree();
  InitClassesRootKeyNamesTree();

  const Text calculator = u"microsoft.windowscalculator_11.2210.0.0_x64__8wekyb3d8bbwe";
  EXPECT_TRUE(GLOB_RegistryPackageNames->Exists(calculator));
  // The full name is held, and so are both of its cleaned forms, provided they have at least eight
  // characters; shorter ones are not looked for.
  for (bool strip : {false, true}) {
    const Text cleaned = CleanPackageName(calculator, strip);
    if (cleaned.size() >= 8) {
      EXPECT_TRUE(GLOB_RegistryPackageNames->Exists(cleaned)) << TextToUtf8(cleaned);
    }
  }
  EXPECT_TRUE(GLOB_RegistryPackageNames->Exists(u"vendorco.phototool_1.2.3.0_x64__abcdefghijkmn"));

  EXPECT_TRUE(GLOB_ClassesRootKeyNames->Exists(u"vendor.document.12"));
  EXPECT_TRUE(GLOB_ClassesRootKeyNames->Exists(u"vendor.document"));  // its letters-only form
  // In lower case, as opposed to the keys created above. "phototool.image" is "PhotoTool.Image_"
  // without its closing mark: a refused name must not come in by its shortened form either.
  for (const char16_t* never : {u"appxabcdef12", u"calculator", u"short12", u"{12345678-aaaa}", u".vendorext",
                                u"phototool.image_", u"phototool.image", u"-leading.dash"})
    EXPECT_FALSE(GLOB_ClassesRootKeyNames->Exists(never)) << TextToUtf8(never);
}

TEST_F(InstalledAppsHelperTest, MissingRegistryKeysLeaveEmptySets) {
  platform::FakeMachine machine;
  const platform::ScopedMachine scoped(machine);
  // Neither registry path exists on this machine, and building must cope with that and give sets
  // that can still be asked.
  InitRegistryPackageNamesTree();
  InitClassesRootKeyNamesTree();
  // The built-in Microsoft set does hold this name, so finding nothing here also shows that the
  // registry set is not filled from the built-in one.
  EXPECT_FALSE(GLOB_RegistryPackageNames->Exists(u"microsoft.windowscalculator"));
  EXPECT_FALSE(GLOB_ClassesRootKeyNames->Exists(u"vendor.document"));
}

}  // namespace
