/*
 * Compares what the register of engine containers promises with what clear-all, release-all, a
 * repeated init and finalise do to the global containers. The lifecycle tests fill the registered
 * containers through their handles, run the call and collect the names of those still filled. A
 * container that was never filled would pass as emptied, so filling comes first and the clear-all
 * test asserts that it worked. The remaining tests check list order, the fixed searches and the
 * registry view.
 */
#include "engine/knowledge/globals/EngineGlobals.h"

#include <gtest/gtest.h>

#include <set>

#include "EngineFixture.h"
#include "RegisterLifetimes.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/KnownExeDirs.h"
#include "platform/fake/FakeMachine.h"

using engine::ContainerInfo;
using engine::ContainerLifetime;
using register_lifetimes::Name;

namespace {

using EngineGlobalsTest = EngineTest;

// Handles in the register are filled first, the engine's maps second. Callers depend on each
// container outside the Fixed lifetime holding something afterwards.
void FillEverything() {
  for (const ContainerInfo& info : engine::Containers()) register_lifetimes::FillByHandle(info);
  register_lifetimes::FillEngineMaps();
}

// The result is a set, so comparisons don't depend on the order of registration. The parameter is
// a plain function pointer, so a lambda passed here must not capture anything.
std::set<Text> NamesWhere(bool (*keep)(const ContainerInfo&)) {
  std::set<Text> names;
  for (const ContainerInfo& info : engine::Containers()) {
    if (keep(info)) names.insert(info.FName);
  }
  return names;
}

TEST_F(EngineGlobalsTest, ClearAllEmptiesTheMarkedContainersAndKeepsTheOthers) {
  FillEverything();
  GLOB_LastNoHitData = u"term";
  for (const ContainerInfo& info : engine::Containers()) {
    // A container still empty here would be missing from the survivors later and look as if
    // clear-all had emptied it, so the test stops at once. Fixed ones are left out because the
    // comparison below skips them too.
    if (info.FLifetime != ContainerLifetime::Fixed) {
      ASSERT_FALSE(info.FIsEmpty()) << Name(info);
    }
  }

  InstalledApps_ClearAll();

  const std::set<Text> survivors = NamesWhere([](const ContainerInfo& info) {
    return info.FLifetime != ContainerLifetime::Fixed && !info.FIsEmpty();
  });
  // The names are written out, not derived from FLifetime, so apart from leaving out Fixed the
  // check does not lean on what the register states. A new container that survives clear-all has
  // to be added here or the test fails.
  const std::set<Text> expected = {
      // kept for the run
      u"GLOB_AppList_UninstKeys", u"GLOB_MoreThanOneApp", u"GLOB_AllShortcuts2", u"GLOB_AllShortcutsRev",
      u"GLOB_AllShortcutFiles", u"GLOB_WindowsAppsDirNames", u"GLOB_AppNameToPublisher", u"GLOB_AppNameToMainExe",
      u"GLOB_AppMainDirToMainExe", u"GLOB_AppMainDirToMainShortcut", u"GLOB_ValidNameElemCache",
      u"GLOB_DirExistsCache", u"GLOB_PortableAppsSkip", u"GLOB_AppxStorageKeys", u"GLOB_AppxModelIDs",
      u"GLOB_DiagAppIDs", u"GLOB_AllAppMainDirs", u"GLOB_AllPotPortableAppDirs", u"GLOB_AllPotentialSoftwareDirsSafe",
      u"GLOB_AllPotentialSoftwareKeysSafe", u"GLOB_AllSafePaths", u"GLOB_AllPotentialSoftwareFilesSafe",
      u"GLOB_AllPotentialSoftwareSafeTops", u"GLOB_ProgressPath", u"GLOB_WindowsInstallDate",
      u"GLOB_PortableAppsPlatformDir",
      // the memos of the helper unit and the detection validation
      u"GLOB_KnownGoodAppNames", u"GLOB_KnownGoodAppPubs", u"GLOB_MSResStrCache1", u"GLOB_MSResStrCache2",
      u"GLOB_ItemAppNameCache", u"GLOB_PackageNameCache", u"GLOB_AppxPackagesCache", u"CurrentUserName",
      u"LocalComputerName", u"GLOB_BCP_VerdictCache", u"GLOB_BCP_LogText",
      // the scan's ownership indexes, per-user lists and tables, which the
      // finalisation for display reads after the scan: emptied by the next scan's start
      u"GLOB_AddedData_Name", u"GLOB_AddedData_NameEx", u"GLOB_AddedData_Pub", u"GLOB_AddedPublishers2",
      u"GLOB_PublisherAppCount", u"GLOB_AddedData_Paths", u"GLOB_AddedData_ModelID", u"GLOB_AddedData_AppxOnly",
      u"GLOB_AllAddedParentPaths", u"GLOB_HeldContainers", u"GLOB_AllAddedPaths_MS", u"GLOB_ConflictingElems",
      u"GLOB_FuzzyElemsList",
      u"GLOB_FuzzyElemsBad", u"GLOB_NonLeftoverAppNames", u"GLOB_AllFoundAppNames", u"GLOB_AllFoundAppNamesNonMS",
      u"GLOB_FoundNonMSNamesSet", u"GLOB_FoundAppNamesSet", u"GLOB_AllFuzzyElemsAndPubs", u"GLOB_AllShortcuts", u"GLOB_AllShortcutDirs", u"GLOB_PackageDirs",
      u"GLOB_AppxModelIDToExe", u"GLOB_AppxModelIDToName", u"GLOB_AppxModelIDToPub", u"GLOB_AppxModelIDToDir",
      u"GLOB_AppxModelIDToVer", u"GLOB_AppxClassToModelID", u"GLOB_AppxModelIDToAXC", u"GLOB_AppList_AppX",
      u"GLOB_AddedData_AppxTerms", u"GLOB_MuiCacheData", u"GLOB_AlreadyAddedSpecialAppNames",
      u"GLOB_DetectPubFromFile", u"GLOB_DetectDataFromManifest", u"GLOB_AllInstallerProductIDs", u"GLOB_AllUserDirs",
      u"GLOB_AllUserAppDataDirs", u"GLOB_AllUserDirFiles", u"GLOB_AllUserNames", u"GLOB_AllUserSIDs",
      u"GLOB_AllUserRootKeys", u"GLOB_UninstallKeyPaths", u"GLOB_WindowsUpdates",
      u"GLOB_WindowsUpdateKeys", u"GLOB_WindowsUpdateCodes", u"GLOB_WMIC_DATA_AppnameToLocation",
      u"GLOB_WMIC_DATA_AppnameToPublisher", u"GLOB_WMIC_DATA_AppnameToVersion",
      u"GLOB_WMIC_DATA_AppnameToInstallDate",
      // emptied by the scan's start step or by their own builders, not by clear-all
      u"GLOB_AppList", u"GLOB_TempItems", u"GLOB_TempDirs", u"GLOB_RegValueNames_Appx", u"GLOB_RegValueNames_Paths",
      u"GLOB_RegValueNames_Names", u"GLOB_KnownAppNamesSearch",
      u"GLOB_ChocolateyInstallDir"};
  EXPECT_EQ(survivors, expected);
  EXPECT_TRUE(GLOB_LastNoHitData.empty());
  // The answers of the previous scan are gone, the kept ones stay.
  bool answer = false;
  // The fill supplies the key "entry"; nothing in this test adds it. Only the return value
  // matters, so answer is not looked at.
  EXPECT_FALSE(GLOB_GenericPathCache->Exists(u"entry", answer));
  EXPECT_TRUE(GLOB_DirExistsCache->Exists(u"entry", answer));
  ForgetWhatTheRunKept();
}

// The scan's end releases what clear-all empties, no more, and every released
// container takes entries again.
TEST_F(EngineGlobalsTest, ReleaseAllEmptiesWhatClearAllEmptiesAndTheReleasedFillAgain) {
  auto survivors = [] {
    return NamesWhere([](const ContainerInfo& info) {
      return info.FLifetime != ContainerLifetime::Fixed && !info.FIsEmpty();
    });
  };
  FillEverything();
  InstalledApps_ClearAll();
  const std::set<Text> afterClear = survivors();
  // Without this second fill, release-all would start from containers that clear-all had already
  // emptied and would pass even if it did nothing.
  FillEverything();
  InstalledApps_ReleaseAll();
  EXPECT_EQ(survivors(), afterClear);
  FillEverything();
  for (const ContainerInfo& info : engine::Containers()) {
    if (info.FLifetime != ContainerLifetime::Fixed) {
      EXPECT_FALSE(info.FIsEmpty()) << Name(info);
    }
  }
  ForgetWhatTheRunKept();
}

TEST_F(EngineGlobalsTest, EveryRegisteredEntryIsEmptiedOrKeptAsItsLifetimeSays) {
  BCP_EnsureData();  // the detection tables are built on first use
  register_lifetimes::ExpectEveryEntryFollowsItsLifetime(register_lifetimes::FillEngineMaps);
}

TEST_F(EngineGlobalsTest, EveryEntryIsRegisteredOnceUnderItsOwnName) {
  std::set<Text> names;
  for (const ContainerInfo& info : engine::Containers()) {
    EXPECT_TRUE(names.insert(info.FName).second) << Name(info);
    // Addresses are compared: the lookup must give back the very entry in the register, not an
    // equal copy.
    EXPECT_EQ(engine::FindContainer(info.FName), &info);
    // get_if gives null for a handle of another type, so only these two container classes are
    // asked for their CallerID, which has to equal the registered name.
    if (auto* set = std::get_if<TFastStringCache*>(&info.FHandle)) {
      EXPECT_EQ((*set)->CallerID(), info.FName);
    }
    if (auto* map = std::get_if<TFastStringStringDictionary*>(&info.FHandle)) {
      EXPECT_EQ((*map)->CallerID(), info.FName);
    }
  }
  EXPECT_EQ(engine::FindContainer(u"GLOB_Nothing"), nullptr);
  // Registering a name again keeps its first entry.
  const size_t count = engine::Containers().size();
  Text other;
  // The name is taken, so the address of this local must not enter the register, where it would
  // dangle after the test. The count stays the same and the entry found still says
  // EmptiedByClearAll, not the Kept asked for here.
  engine::RegisterText(&other, u"GLOB_LastNoHitData", ContainerLifetime::Kept);
  EXPECT_EQ(engine::Containers().size(), count);
  EXPECT_EQ(engine::FindContainer(u"GLOB_LastNoHitData")->FLifetime, ContainerLifetime::EmptiedByClearAll);
}

TEST_F(EngineGlobalsTest, InitTwiceDoesNothing) {
  const size_t count = engine::Containers().size();
  // Set-up has already run init, so the call below is a repeat. The saved pointer would reveal a
  // recreated container, the added name and the date one that was emptied or reset.
  TFastStringCache* const moreThanOne = GLOB_MoreThanOneApp;
  GLOB_MoreThanOneApp->Add(u"Shared Name");
  GLOB_WindowsInstallDate = 45000.0;

  InstalledApps_Init();

  EXPECT_EQ(engine::Containers().size(), count);
  EXPECT_EQ(GLOB_MoreThanOneApp, moreThanOne);
  EXPECT_TRUE(GLOB_MoreThanOneApp->Exists(u"shared name"));
  EXPECT_EQ(GLOB_WindowsInstallDate, 45000.0);
  // Back to -1.0, the start value that StartValuesAndFinalize expects.
  GLOB_WindowsInstallDate = -1.0;
}

TEST_F(EngineGlobalsTest, SortedListsIgnoreCaseAndDuplicatesPlainListsKeepThem) {
  GLOB_AllUserDirs->Add(u"c:\\users\\Bob\\");
  GLOB_AllUserDirs->Add(u"C:\\Users\\bob\\");
  GLOB_AllUserDirs->Add(u"c:\\users\\anna\\");
  // The two spellings of Bob's folder count as one, so three adds leave two entries, and anna
  // comes first although it was added last.
  EXPECT_EQ(GLOB_AllUserDirs->Count(), 2);
  EXPECT_EQ((*GLOB_AllUserDirs)[0], u"c:\\users\\anna\\");
  GLOB_DiagMessages->Add(u"line");
  GLOB_DiagMessages->Add(u"line");
  EXPECT_EQ(GLOB_DiagMessages->Count(), 2);
}

// Folders wait unsorted and join in one merge: the list must read as if each
// had been added on its own, first written form first, across several reads.
TEST_F(EngineGlobalsTest, KnownExeDirsReadAsIfAddedOneByOne) {
  // The reference list does on each Add what the pending folders must amount to after their merge:
  // sorted, case ignored, the first spelling of a duplicate kept.
  TStringList oneByOne;
  oneByOne.SetDuplicates(TDuplicates::dupIgnore);
  oneByOne.SetCaseSensitive(false);
  oneByOne.SetSorted(true);
  auto add = [&oneByOne](const Text& dir) {
    oneByOne.Add(dir);
    AddKnownExeDir(dir);
  };
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 80; ++i) {
      // Steps of 7 through the alphabet give names out of order: in round 0, i = 0, 1, 2 yield a0,
      // h1, o2. In round 1 the letters move on by one (b0, i1, p2) and none of its 80 names
      // occurred in round 0, so the second read has to merge new folders into a list already read.
      Text n(1, static_cast<char16_t>(u'a' + (i * 7 + round) % 26));
      n += static_cast<char16_t>(u'0' + i % 10);
      add(u"c:\\" + n + u"\\");
      add(u"C:\\" + n + u"\\");  // an equal folder in another form: the first stays
      add(u"C:\\" + n + u"\\");
    }
    EXPECT_EQ(KnownExeDirs().Strings(), oneByOne.Strings()) << "round " << round;
  }
  GLOB_KnownExeDirsPending->Clear();
}

TEST_F(EngineGlobalsTest, FixedSearchesAnswerTheirTerms) {
  struct Case {
    TFastStringSearch* search;
    Text text;
    bool found;
  };
  const Case cases[] = {
      {GLOB_WindowsSystemDirs, u"C:\\Program Files\\Reference Assemblies\\Microsoft\\Framework\\", true},
      {GLOB_WindowsSystemDirs, u"c:\\users\\x\\appdata\\local\\microsoft\\teams\\", true},
      {GLOB_WindowsSystemDirs, u"c:\\program files\\vendor\\", false},
      {GLOB_UninstallerFileWords, u"c:\\program files\\app\\unins000.exe", true},
      {GLOB_UninstallerFileWords, u"c:\\program files\\app\\app.exe", false},
      {GLOB_WebAppMarkers, u"chrome.exe --uninstall-app-id=abc", true},
      {GLOB_MSWindowsMarkers, u"c:\\Windows\\notepad.exe", true},
      {GLOB_AddonWords, u"Vendor Plug-In", true},
      {GLOB_UserContentWords, u"c:\\users\\x\\my documents\\", true},
      {GLOB_UserContentWords, u"c:\\program files\\app\\", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.search->HasMatch(c.text), c.found) << testing::PrintToString(c.text);

  EXPECT_TRUE(GLOB_NonNamePrefixes->Matches(u"HKEY_LOCAL_MACHINE"));
  EXPECT_TRUE(GLOB_NonNamePrefixes->Matches(u"S-1-5-21"));
  EXPECT_TRUE(GLOB_NonNamePrefixes->Matches(u"HarddiskVolume3"));
  EXPECT_FALSE(GLOB_NonNamePrefixes->Matches(u"Vendor App"));
}

TEST_F(EngineGlobalsTest, RegistryReadsTheSixtyFourBitView) {
  platform::FakeMachine machine;
  // Declared after the machine, so it is destroyed first and ends before the fake it was given.
  const platform::ScopedMachine scoped(machine);
  using platform::RegRoot;
  using platform::RegValue;
  using platform::RegView;
  // The same value holds different text in each view, so the text read back tells which view
  // answered. Only32 exists in the 32-bit view alone, and NotFound shows that there is no fallback
  // to it.
  machine.reg.SetValue(RegRoot::LocalMachine, u"Software\\Vendor", RegValue::Sz(u"Path", u"64"), RegView::Key64);
  machine.reg.SetValue(RegRoot::LocalMachine, u"Software\\Vendor", RegValue::Sz(u"Path", u"32"), RegView::Key32);
  machine.reg.SetValue(RegRoot::LocalMachine, u"Software\\Only32", RegValue::Sz(u"Path", u"32"), RegView::Key32);

  RegValue value;
  ASSERT_EQ(GLOB_Registry->ReadValue(RegRoot::LocalMachine, u"Software\\Vendor", u"Path", value),
            platform::Status::Ok);
  EXPECT_EQ(value.text, u"64");
  EXPECT_EQ(GLOB_Registry->KeyExists(RegRoot::LocalMachine, u"Software\\Only32"), platform::Status::NotFound);
}

TEST_F(EngineGlobalsTest, StartValuesAndFinalize) {
  EXPECT_EQ(GLOB_WindowsInstallDate, -1.0);
  GLOB_ProgressPath = u"c:\\app\\";
  GLOB_LastNoHitData = u"term";
  GLOB_AllShortcutsRev->AddValue(u"c:\\app\\app.exe", u"c:\\menu\\app.lnk");

  // GLOB_ProgressPath outlives clear-all, as the expected names above show, but not finalise. The
  // shortcut map keeps its entry.
  InstalledApps_Finalize();

  EXPECT_TRUE(GLOB_ProgressPath.empty());
  EXPECT_TRUE(GLOB_LastNoHitData.empty());
  EXPECT_TRUE(GLOB_AllShortcutsRev->Exists(u"c:\\app\\app.exe"));  // nothing is freed or emptied
}

}  // namespace
