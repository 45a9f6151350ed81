// The MuiCache pass, the referenced-path collector and the common-name trims.
#include "engine/discovery/OfferWatchFixture.h"
#include "engine/discovery/PassFixture.h"
#include "engine/discovery/muicache/CommonNameTrim.h"
#include "engine/discovery/muicache/MuiCachePass.h"
#include "engine/discovery/registry/ReferencedPaths.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

// Relative to the classes root; the root's name is part of the item text below, not of this key.
constexpr const char16_t* kCacheKey = u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";
// An item is this prefix followed by the value name, the form in which a registry value is
// attached to a program or recorded as missed.
constexpr const char16_t* kCacheItem =
    u"HKEY_CLASSES_ROOT\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache\\ : ";

// Looks into the globals the pass fills: the remembered names and publishers, the searches that
// found no program, and the entries that may have been missed.
class MuiCachePass : public PassTest {
 protected:
  // Keys are "app:" or "pub:" plus a lower-case path, either of an executable or of its folder
  // with the trailing backslash. An absent key gives an empty text.
  static Text Cached(TextView key) {
    Text value;
    GLOB_MuiCacheData->TryGetValue(key, value);
    return value;
  }
  // Both the caller ID and the term must match, because the pass searches by display name and by
  // executable path under different IDs.
  static bool Queued(TextView callerID, TextView term) {
    for (const TAddDataIfExistsData& miss : *GLOB_FindAdd_NoHits)
      if (miss.CallerID == callerID && miss.ExistingData == term) return true;
    return false;
  }
  static bool Missed(TextView valueName) { return GLOB_PotentiallyMissedEntries->IndexOf(kCacheItem + Text(valueName)) >= 0; }
};

// A name is shortened when a known common name leads it: "VLC media player - Video Tool" becomes
// "VLC media player". "Quartzline Editor 2" has no such lead and stays whole, while blanks and
// punctuation at either end go in any case.
TEST_F(MuiCachePass, NamesAreCutBackToTheLongestCommonLead) {
  const std::pair<Text, Text> names[] = {
      {u"VLC media player - Video Tool", u"VLC media player"},
      {u"7-Zip File Manager", u"7-Zip"},
      {u"VLC media player", u"VLC media player"},
      {u"Quartzline Editor 2", u"Quartzline Editor 2"},
      {u"  --Quartzline!! ", u"Quartzline"},
  };
  for (const auto& [text, expected] : names) EXPECT_EQ(TrimToCommonAppName(text), expected) << TextToUtf8(text);
  // Publishers are stricter. The comma in "Akeo Consulting, Rufus Team" allows the cut, but a
  // blank does not, since the longer name may belong to a different company.
  const std::pair<Text, Text> publishers[] = {
      {u"Akeo Consulting, Rufus Team", u"Akeo Consulting"},
      {u"Akeo Consulting Services", u"Akeo Consulting Services"},  // never cut at a blank
      {u"Quartzline Labs.", u"Quartzline Labs"},
  };
  for (const auto& [text, expected] : publishers)
    EXPECT_EQ(TrimToCommonPublisher(text), expected) << TextToUtf8(text);
}

TEST_F(MuiCachePass, ACandidateTakesTheFoldersBelowProgramFiles) {
  const std::pair<Text, Text> cases[] = {
      {u"c:\\program files\\vlc\\media player\\vlc.exe", u"vlc media player"},
      {u"c:\\program files\\vlc\\quartz\\vlc.exe", u"vlc"},           // the joined name is not common
      {u"c:\\program files (x86)\\tool\\tool.exe", u"tool"},            // the joined name ends in ".exe"
      {u"c:\\program files\\tool.exe", u"tool.exe"},
      {u"c:\\tool.exe", u""},
  };
  // For the first row the two folders are joined to "vlc media player", a common name, so it wins.
  // Where the joined name isn't usable, the first folder below Program Files is taken, and outside
  // Program Files there is no candidate.
  for (const auto& [exe, expected] : cases) EXPECT_EQ(MuiCacheCandidateName(exe), expected) << TextToUtf8(exe);
}

// One pass over values of each kind: owned, Windows' own, unowned with a common folder name, and
// unowned without one.
TEST_F(MuiCachePass, ValuesGoToTheirOwnersAndUnownedProgramFilesExecutablesBecomePrograms) {
  // The owner has to exist before the pass, which attaches a value to a program already found.
  TApp* vlc = FindApp_AddOrGetApp(u"VLC media player", u"", 1, TStringList(), u"test", TAppType::appNotSet);
  ASSERT_NE(vlc, nullptr);
  AddKey(RegRoot::ClassesRoot, kCacheKey,
         {{u"C:\\Program Files\\VideoLAN\\VLC\\vlc.exe.FriendlyAppName", u"VLC media player - Video Tool"},
          {u"C:\\Program Files\\VideoLAN\\VLC\\vlc.exe.ApplicationCompany", u"VideoLAN"},
          {u"C:\\Windows\\quartz.exe.FriendlyAppName", u"Quartz Tool"},
          {u"C:\\Program Files\\Quartzline\\ql.exe.FriendlyAppName", u"Quartzline Sound"},
          {u"C:\\Program Files\\Audacity\\audacity.exe.FriendlyAppName", u"Audacity Sound"},
          {u"C:\\Program Files\\Audacity\\audacity.exe.ApplicationCompany", u"Akeo Consulting, Rufus Team"},
          {u"C:\\Program Files\\Quartz\\quartz.exe.FriendlyAppName", u"quartz"},
          {u"C:\\Program Files\\Quartz\\setup.exe.FriendlyAppName", u"Quartz Installer"}});
  FindApps_Registry_MuiCache();

  // The cache key itself is Windows', the values in it are their programs'.
  EXPECT_TRUE(vlc->HasData(kCacheItem + Text(u"C:\\Program Files\\VideoLAN\\VLC\\vlc.exe.FriendlyAppName"), 0));
  // A term is queued just when its search found nothing, so the owned name is absent here and the
  // unowned one below is present.
  EXPECT_FALSE(Queued(u"FindApps_Registry_MuiCache-1", u"VLC media player"));
  EXPECT_TRUE(Queued(u"FindApps_Registry_MuiCache-1", u"Quartzline Sound"));
  // The display name is remembered untrimmed, under the executable and again under its folder, so
  // a later lookup can start from either.
  EXPECT_EQ(Cached(u"app:c:\\program files\\videolan\\vlc\\vlc.exe"), u"VLC media player - Video Tool");
  EXPECT_EQ(Cached(u"app:c:\\program files\\videolan\\vlc\\"), u"VLC media player - Video Tool");

  // The Windows executable is only recorded as possibly missed.
  EXPECT_TRUE(Missed(u"C:\\Windows\\quartz.exe.FriendlyAppName"));
  // The search by executable path is skipped altogether for this file, so not even a miss is
  // queued.
  EXPECT_FALSE(Queued(u"FindApps_Registry_MuiCache-3", u"c:\\windows\\quartz.exe"));
  EXPECT_EQ(Cached(u"app:c:\\windows\\quartz.exe"), u"");

  // The unowned executable's folder names a common program, which is made with its publisher.
  TApp* audacity = OneApp(u"audacity");
  ASSERT_NE(audacity, nullptr);
  EXPECT_TRUE(audacity->HasData(u"C:\\Program Files\\Audacity\\audacity.exe", 0));
  EXPECT_EQ(audacity->DetectionSource().empty(), false);
  // The executable's key holds the shortened publisher while the folder's key holds the full text.
  // Code that reads these keys must not expect the two to be equal.
  EXPECT_EQ(Cached(u"pub:c:\\program files\\audacity\\audacity.exe"), u"Akeo Consulting");
  EXPECT_EQ(Cached(u"pub:c:\\program files\\audacity\\"), u"Akeo Consulting, Rufus Team");

  // A display name equal to the file name, or ending in " installer", is not remembered.
  EXPECT_EQ(Cached(u"app:c:\\program files\\quartz\\quartz.exe"), u"");
  EXPECT_EQ(Cached(u"app:c:\\program files\\quartz\\setup.exe"), u"");
  EXPECT_TRUE(AppsNamed(u"quartz").empty()) << "not a common program name";

  // The second run creates nothing new and gives the same answers.
  const size_t programs = GLOB_AppList->size();
  FindApps_Registry_MuiCache();
  EXPECT_EQ(GLOB_AppList->size(), programs);
  EXPECT_EQ(OneApp(u"audacity"), audacity);
}

TEST_F(MuiCachePass, TheSecondRunOfAScanOffersWhatTheFirstReadToTheProgramsFoundSince) {
  // Outside Program Files, so the pass gets no candidate name from the path and makes no program
  // of its own.
  const Text exeValue = u"C:\\Tools\\Quartzline\\ql.exe.FriendlyAppName";
  const Text companyValue = u"C:\\Tools\\Quartzline\\ql.exe.ApplicationCompany";
  AddKey(RegRoot::ClassesRoot, kCacheKey,
         {{exeValue.c_str(), u"Quartzline Sound"}, {companyValue.c_str(), u"Quartzline Labs."}});
  // Marks both runs as parts of one scan, during which the values read first are kept for the
  // second run.
  GLOB_ScanRunning = true;
  FindApps_Registry_MuiCache_FirstRun();
  EXPECT_TRUE(Queued(u"FindApps_Registry_MuiCache-1", u"Quartzline Sound"));
  // Found between the two runs; its name is the term the first run had to queue.
  TApp* found = FindApp_AddOrGetApp(u"Quartzline Sound", u"", 1, TStringList(), u"test", TAppType::appNotSet);
  ASSERT_NE(found, nullptr);
  // Taken after the first run, so that the comparison below shows whether the second run reports
  // the same misses twice.
  const int missed = GLOB_PotentiallyMissedEntries->Count();
  FindApps_Registry_MuiCache();
  GLOB_ScanRunning = false;

  EXPECT_TRUE(found->HasData(kCacheItem + exeValue, 0));
  EXPECT_EQ(GLOB_PotentiallyMissedEntries->Count(), missed);
  EXPECT_EQ(Cached(u"pub:c:\\tools\\quartzline\\ql.exe"), u"Quartzline Labs");
  // The kept values are reached through the container list by name, and the container must be
  // empty once the second run has used it.
  const engine::ContainerInfo* kept = engine::FindContainer(u"MuiCacheFirstReading");
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->FIsEmpty()) << "the second run lets the first reading go";
}

// Both display names and folders would qualify otherwise; each is stopped by a different rule.
TEST_F(MuiCachePass, ACandidateOfMicrosoftOrAnOwnedFolderCreatesNothing) {
  TApp* owner = FindApp_AddOrGetApp(u"Quartzline", u"", 1, TStringList(), u"test", TAppType::appNotSet);
  ASSERT_NE(owner, nullptr);
  m.fs.AddFile(u"C:\\Program Files\\Audacity\\Plugins\\a.dll", "MZ");
  // The other program owns just a subfolder. That is already enough to keep the folder above it
  // from becoming a new program.
  ASSERT_TRUE(owner->AddData(u"C:\\Program Files\\Audacity\\Plugins\\", TPathType::ptDir, u"test", true));
  AddKey(RegRoot::CurrentUser, u"SOFTWARE\\Microsoft\\Windows\\ShellNoRoam\\MUICache",
         {{u"C:\\Program Files\\Audacity\\audacity.exe.FriendlyAppName", u"Audacity Sound"},
          {u"C:\\Program Files\\7-Zip\\7zfm.exe.FriendlyAppName", u"7-Zip Manager"},
          {u"C:\\Program Files\\7-Zip\\7zfm.exe.ApplicationCompany", u"Microsoft Corporation"}});
  FindApps_Registry_MuiCache();
  EXPECT_TRUE(AppsNamed(u"audacity").empty()) << "its folder is owned";
  // "7-Zip" is a common name, as the trimming test shows, so the publisher is what prevents the
  // program.
  EXPECT_TRUE(AppsNamed(u"7-zip").empty()) << "a Microsoft publisher";
}

TEST_F(MuiCachePass, NothingHappensOutsideANormalScan) {
  // The same kind of value makes a program in a normal scan, so the empty results below come from
  // the scan mode.
  AddKey(RegRoot::ClassesRoot, kCacheKey, {{u"C:\\Program Files\\Audacity\\audacity.exe.FriendlyAppName", u"Audacity"}});
  GLOB_ScanMode = TScanMode::smFast;
  FindApps_Registry_MuiCache();
  EXPECT_TRUE(GLOB_AppList->empty());
  EXPECT_EQ(GLOB_PotentiallyMissedEntries->Count(), 0);
}

using MuiCacheOffers = OfferWatchTest;

// A value whose name already found its owner is still offered a second time by its executable, and
// no more than that.
TEST_F(MuiCacheOffers, ANamedValueIsOfferedByItsExecutableOnceAfterItsNameFoundTheOwner) {
  TApp* owner = AddQuartzline();
  const Text value = u"C:\\Program Files\\Quartzline\\quartzline.exe.FriendlyAppName";
  AddKey(RegRoot::ClassesRoot, kCacheKey, {{value.c_str(), u"Quartzline"}});
  FindApps_Registry_MuiCache();

  const Text item = kCacheItem + value;
  EXPECT_TRUE(owner->HasData(item, 0));
  // The order matters: the offer by name (-1) comes before the offer by executable (-3). "taken"
  // says that the owner accepted it.
  const std::vector<Text> expected = {item + u" <FindApps_Registry_MuiCache-1> taken",
                                      item + u" <FindApps_Registry_MuiCache-3> taken"};
  EXPECT_EQ(FOffered, expected);
}

// Tests the collector that gathers the file paths named in a registry key and its subkeys.
class ReferencedPaths : public PassTest {
 protected:
  TStringList Collect(TextView key) {
    // Uses the program's own depth and limit, so the numbers in the tests below have to follow if
    // those constants change.
    return GetRegKeyReferencedPaths(RegRoot::LocalMachine, key, kReferencedPathsDepth, kReferencedPathsLimit);
  }
  // The text is passed on as a bare pointer, so the view must end at a terminator; a part cut from
  // a longer text would bring its tail along.
  void AddPath(TextView key, TextView path) { AddKey(RegRoot::LocalMachine, key, {{u"Path", path.data()}}); }
};

TEST_F(ReferencedPaths, TheSubtreeIsReadFourLevelsDeep) {
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Quartz",
         {{u"", u"\"C:\\Program Files\\Quartz\\quartz.exe\" --run"}, {u"Command", u"C:\\Quartz\\run.exe"},
          {u"Filename", u"not a path"}});
  // The starting key counts as level 0, so "d" is level 4 and is still read, while "e" below it is
  // level 5 and isn't.
  const Text deep = u"SOFTWARE\\Quartz\\a\\b\\c\\d";
  AddPath(deep, u"C:\\Quartz\\level4.dll");
  AddPath(deep + u"\\e", u"C:\\Quartz\\level5.dll");
  const TStringList found = Collect(u"SOFTWARE\\Quartz");
  // The quotes and "--run" are gone from the first path, and "not a path" is dropped. The list is
  // in alphabetical order, not in the order of reading: run.exe lies in the top key but comes
  // after level4.dll.
  const std::vector<Text> expected = {u"C:\\Program Files\\Quartz\\quartz.exe", u"C:\\Quartz\\level4.dll",
                                      u"C:\\Quartz\\run.exe"};
  EXPECT_EQ(found.Strings(), expected);
}

TEST_F(ReferencedPaths, ACommonNameInTheDefaultValueIsReturnedAsAName) {
  // Both default values are plain words without a path. Just the one that is a known common
  // program name is worth returning.
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Classes\\Applications\\vlc.exe", {{u"", u"VLC media player"}});
  AddKey(RegRoot::LocalMachine, u"SOFTWARE\\Classes\\Applications\\x.exe", {{u"", u"open"}});
  EXPECT_EQ(Collect(u"SOFTWARE\\Classes\\Applications\\vlc.exe").Strings(), std::vector<Text>{u"VLC media player"});
  EXPECT_TRUE(Collect(u"SOFTWARE\\Classes\\Applications\\x.exe").Empty());
}

TEST_F(ReferencedPaths, AKeyNamingMoreThanTheLimitOrOfAnAddOnGivesNothing) {
  // k0 to k9 give ten different paths, which is exactly the limit.
  for (int i = 0; i < 10; ++i)
    AddPath(u"SOFTWARE\\Ten\\k" + IntToStr(i), u"C:\\Ten\\f" + IntToStr(i) + u".dll");
  AddPath(u"SOFTWARE\\Ten\\same", u"c:\\ten\\F0.DLL");  // a duplicate ignoring case
  EXPECT_EQ(Collect(u"SOFTWARE\\Ten").Count(), 10);
  // One path over the limit empties the whole result; it isn't cut back to the first ten.
  AddPath(u"SOFTWARE\\Ten\\k10", u"C:\\Ten\\f10.dll");
  EXPECT_TRUE(Collect(u"SOFTWARE\\Ten").Empty()) << "eleven paths";

  // A subkey naming more than 20 gives its parent nothing, a sibling still counts.
  for (int i = 0; i < 21; ++i) AddPath(u"SOFTWARE\\Wide\\a\\k" + IntToStr(i), u"C:\\Wide\\f" + IntToStr(i) + u".dll");
  AddPath(u"SOFTWARE\\Wide\\b", u"C:\\Wide\\b.dll");
  // The 21 paths of "a" are dropped before they are counted for the parent. Otherwise the total of
  // 22 would be over the limit and b.dll would be lost too.
  EXPECT_EQ(Collect(u"SOFTWARE\\Wide").Strings(), std::vector<Text>{u"C:\\Wide\\b.dll"});

  // The path itself is a usable one, so the empty result is due to the key: an add-on folder or a
  // client registration names files that may belong to another program.
  for (const char16_t* key : {u"SOFTWARE\\Quartz\\Plugins\\x", u"SOFTWARE\\Quartz\\Extensions", u"SOFTWARE\\Clients\\Mail\\Quartz"}) {
    AddPath(key, u"C:\\Quartz\\addon.dll");
    EXPECT_TRUE(Collect(key).Empty()) << TextToUtf8(key);
  }
  // A key that doesn't exist gives an empty list, the same answer as a key without paths.
  EXPECT_TRUE(Collect(u"SOFTWARE\\Missing").Empty());
}

}  // namespace
