// The app index: registering programs, the road that creates or finds the
// program of a detection, and the look-ups by name, Store id and publisher.
#include "engine/model/store/AppxUninstallCommand.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/AttributionFixture.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/store/AppxUninstallCommand.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

// Covers how a detection becomes a program and how it is found again. FindApp_AddOrGetApp takes a
// name, publisher, platform kind and paths, returns an existing program for some platform kinds,
// and otherwise creates and registers one. Registration fills shared global indexes for names,
// search terms and uninstall keys, which the FindApp look-ups then read. GLOB_AppList holds the
// live programs by AppID, so tests that imitate a new scan clear it and call
// InstalledApps_ClearAll, while some memories are meant to outlast that.
class AppIndex : public AttributionTest {
 protected:
  TStringList Paths(std::initializer_list<Text> paths) {
    TStringList list;
    for (const Text& p : paths) list.Add(p);
    return list;
  }
  TApp* WithMainDir(TextView name, TextView folder, TAppType type = TAppType::appSteamGame) {
    m.fs.AddFolder(folder);
    TApp* app = AddApp(name, TextView(), type);
    app->SetMainAppDir(folder, u"test", true);
    return app;
  }
};

// An empty name, a name of one character and a publisher without letters or digits each give a
// null result, and the list stays empty, so callers must check the pointer.
TEST_F(AppIndex, RefusedNamesAndPublishersCreateNothing) {
  EXPECT_EQ(FindApp_AddOrGetApp(u"", u"", 1, TStringList(), u"test", TAppType::appNotSet), nullptr);
  EXPECT_EQ(FindApp_AddOrGetApp(u"x", u"", 1, TStringList(), u"test", TAppType::appNotSet), nullptr);
  EXPECT_EQ(FindApp_AddOrGetApp(u"Contoso Writer", u"!!", 1, TStringList(), u"test", TAppType::appNotSet), nullptr);
  EXPECT_TRUE(GLOB_AppList->empty());
}

TEST_F(AppIndex, ANewProgramIsRegisteredUnderItsNamesAndTerms) {
  m.fs.AddFile(u"C:\\Program Files\\Contoso Writer\\writer.exe", "MZ");
  TApp* app = FindApp_AddOrGetApp(u"Contoso Writer", u"Contoso Ltd", 1,
                                  Paths({u"C:\\Program Files\\Contoso Writer\\writer.exe"}), u"pass-a",
                                  TAppType::appNormal);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(GLOB_AppList->at(app->AppID()).get(), app);
  // The caller's source text is stored behind the name of the function that created the program.
  EXPECT_EQ(app->DetectionSource(), u"FindApp_AddOrGetApp: pass-a");
  EXPECT_EQ(app->AppType(), TAppType::appNormal);
  EXPECT_EQ(app->Publisher(), u"Contoso Ltd");
  EXPECT_EQ(FindApp_ByExactName(u"contoso writer", u"", false), app);
  EXPECT_TRUE(app->HasData(u"C:\\Program Files\\Contoso Writer\\writer.exe", 0));
  TStringList owners;
  // The search engine answers with AppIDs and not with pointers, so a hit has to be looked up in
  // GLOB_AppList.
  EXPECT_TRUE(GLOB_AppDataSearchEngine->Query(u"contoso writer", owners));
  EXPECT_EQ(owners.Strings(), std::vector<Text>{app->AppID()});
}

TEST_F(AppIndex, APublisherComesFromTheKnownTablesOrTheMuiCache) {
  // The cache key is "pub:" and the path in lower case. The detection passes mixed case, so the
  // path is lowered before the look-up.
  GLOB_MuiCacheData->AddValue(u"pub:c:\\tools\\fabrikam\\paint.exe", u"Fabrikam Inc");
  TApp* app = FindApp_AddOrGetApp(u"Fabrikam Paint", u"", 1, Paths({u"C:\\Tools\\Fabrikam\\Paint.exe"}), u"p",
                                  TAppType::appNotSet);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->Publisher(), u"Fabrikam Inc");
  // Here the key is the folder with its closing backslash. Draw.exe has no entry of its own, so
  // the look-up moves on to the folder.
  GLOB_MuiCacheData->AddValue(u"pub:c:\\tools\\litware\\", u"Litware Inc");
  app = FindApp_AddOrGetApp(u"Litware Draw", u"", 1, Paths({u"C:\\Tools\\Litware\\Draw.exe"}), u"p",
                            TAppType::appNotSet);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->Publisher(), u"Litware Inc") << "the folder's publisher";
}

// Kind 0 accepts Store programs and kind 2 Steam games. The other kinds tried here accept none of
// these programs, and a null program is refused rather than read.
TEST_F(AppIndex, PlatformKindsQualifyTheirOwnPrograms) {
  TApp* steam = WithMainDir(u"Portal Game", u"C:\\Games\\STEAM\\steamapps\\common\\Portal Game\\");
  TApp* store = AddApp(u"Contoso Store App", u"", TAppType::appAppx);
  TApp* plain = AddApp(u"Contoso Plain");
  const std::tuple<TApp*, int32_t, bool> cases[] = {
      {steam, 2, true}, {steam, 3, false}, {store, 0, true}, {plain, 0, false},
      {plain, 1, false}, {steam, 1, false}, {store, 7, false}, {nullptr, 2, false},
  };
  for (const auto& [app, kind, expected] : cases) EXPECT_EQ(IsAppOfPlatform(app, kind), expected) << kind;
  // The type of this program is not changed. The Store removal command alone makes it count for
  // kind 0, which refused it in the table above.
  plain->SetAppxUninst(MakeAppxUninstallCommand(u"Contoso.Plain_1.0.0.0_x64__8wekyb3d8bbwe"));
  EXPECT_TRUE(IsAppOfPlatform(plain, 0)) << "a Store removal command";
}

TEST_F(AppIndex, ASteamDetectionFindsTheProgramThatOwnsItsPath) {
  TApp* game = WithMainDir(u"Portal Game", u"C:\\Games\\Steam\\steamapps\\common\\Portal Game\\");
  const int64_t before = game->GetPathCount();
  // The path lies below the game's main folder, and kind 2 matches its type, so the existing
  // program is returned as it is and the list does not grow.
  TApp* found = FindApp_AddOrGetApp(u"Portal Game", u"", 2,
                                    Paths({u"C:\\Games\\Steam\\steamapps\\common\\Portal Game\\bin\\portal.exe"}),
                                    u"steam", TAppType::appSteamGame);
  EXPECT_EQ(found, game);
  EXPECT_EQ(game->GetPathCount(), before) << "nothing is added to a found program";
  EXPECT_EQ(GLOB_AppList->size(), 1u);
  // Same name, but kind 1 skips the search for an owner, so the game is not handed back.
  EXPECT_NE(FindApp_AddOrGetApp(u"Portal Game", u"", 1, TStringList(), u"plain", TAppType::appNotSet), game)
      << "an ordinary detection finds no existing program";
}

// Each path names an owner, and when owners differ the detection's name decides. An owner whose
// name contains "Nova Game" beats one whose name does not, in either order of the paths. If two
// such owners remain, no choice is made and null is returned, which leaves the caller to create a
// program.
TEST_F(AppIndex, ConflictingPathOwnersAreWeighedByTheDetectionsName) {
  TApp* tundra = WithMainDir(u"Nova Game Tundra", u"C:\\Tools\\Tundra\\", TAppType::appAppx);
  WithMainDir(u"Nova Game Jungle", u"C:\\Tools\\Jungle\\", TAppType::appAppx);
  WithMainDir(u"Quartz Tool", u"C:\\Tools\\Quartz\\", TAppType::appAppx);
  const Text inTundra = u"C:\\Tools\\Tundra\\x.exe";
  const Text inJungle = u"C:\\Tools\\Jungle\\y.exe";
  const Text inQuartz = u"C:\\Tools\\Quartz\\z.exe";
  // Proves that the path leads to its owner at all. Otherwise the null results below could come
  // from a failed look-up instead of the weighing.
  ASSERT_EQ(FindApp_ByDataPath(inTundra), tundra);
  EXPECT_EQ(FindApp_GetExistingApp(u"Nova Game", u"", 0, Paths({inTundra, inJungle})), nullptr)
      << "both names hold the detection's";
  EXPECT_EQ(FindApp_GetExistingApp(u"Nova Game", u"", 0, Paths({inQuartz, inTundra})), tundra)
      << "the owner whose name holds the detection's replaces the first";
  EXPECT_EQ(FindApp_GetExistingApp(u"Nova Game", u"", 0, Paths({inTundra, inQuartz})), tundra)
      << "and keeps its place against one whose name does not";
  // The path does have an owner, but that is a Store program and kind 2 asks for a Steam game.
  EXPECT_EQ(FindApp_GetExistingApp(u"Nova Game", u"", 2, Paths({inTundra})), nullptr) << "not a Steam game";
  EXPECT_EQ(FindApp_GetExistingApp(u"Nova Game", u"", 0, Paths({u"C:\\Tools\\Tundra\\setup.exe"})), nullptr)
      << "a set-up file under a folder without the name plays no part";
  EXPECT_EQ(FindApp_GetExistingApp(u"Tundra", u"", 0, Paths({u"C:\\Tools\\Tundra\\unins000.exe"})), tundra)
      << "under a folder that holds the name it counts";
}

TEST_F(AppIndex, NameLookUps) {
  TApp* app = AddApp(u"Quartz Viewer");
  EXPECT_FALSE(IsAppNameAdded(u"fb", u""));
  // Additions such as (x64), outer blanks and case are evened out before the comparison. A longer
  // word is not: Quartz Viewers stays a different name.
  EXPECT_TRUE(IsAppNameAdded(u"Quartz Viewer (x64)", u""));
  EXPECT_TRUE(IsAppNameAdded(u"  QUARTZ VIEWER  ", u""));
  EXPECT_FALSE(IsAppNameAdded(u"Quartz Viewers", u""));
  EXPECT_EQ(FindApp_ByName(u"Quartz Viewer!", u""), app) << "a variant without the mark";
  EXPECT_EQ(FindApp_ByName(u"Quartz Viewr", u""), nullptr);
  // A publisher can rule out a match only once the program has one. After SetPublisher below, the
  // unrelated firm is refused, while "contoso ltd" still fits "Contoso Ltd." without its case and
  // full stop.
  EXPECT_EQ(FindApp_ByExactName(u"quartz viewer", u"Unrelated Firm Inc", false), app) << "no publisher of its own";
  app->SetPublisher(u"Contoso Ltd.", u"test");
  EXPECT_EQ(FindApp_ByExactName(u"quartz viewer", u"Unrelated Firm Inc", false), nullptr);
  EXPECT_EQ(FindApp_ByExactName(u"quartz viewer", u"contoso ltd", false), app);
  // A key the index holds finds nothing when it is no program name.
  GLOB_AddedData_Name->AddValue(u"qv", app->AppID());
  EXPECT_EQ(FindApp_ByExactName(u"qv", u"", true), nullptr);
}

TEST_F(AppIndex, AnExactNameKeepsItsKeyAgainstAnotherProgramsReducedName) {
  // Runs both orders, because the two programs compete for the key "zorbit". Registered second,
  // Zorbit Pro must not take the key from the exact name; registered first, it must give the key
  // up.
  for (const bool baseFirst : {true, false}) {
    // Programs and indexes are emptied together, so the second round does not find keys of the
    // first. The TApp pointers of the earlier round must not be used after this.
    GLOB_AppList->clear();
    InstalledApps_ClearAll();
    TApp* base = nullptr;
    TApp* pro = nullptr;
    if (baseFirst) base = AddApp(u"Zorbit");
    pro = AddApp(u"Zorbit Pro");
    if (!baseFirst) base = AddApp(u"Zorbit");
    // Makes sure the clash is real: if neither reduced name of Zorbit Pro were Zorbit, the checks
    // below would pass without testing anything.
    ASSERT_TRUE(FastSameText(pro->NameNoVersion(), u"Zorbit") || FastSameText(pro->NameNoVersionEx(), u"Zorbit"))
        << TextToUtf8(pro->NameNoVersion()) << " / " << TextToUtf8(pro->NameNoVersionEx());
    EXPECT_EQ(FindApp_ByExactName(u"zorbit", u"", true), base) << baseFirst;
    EXPECT_EQ(FindApp_ByExactName(u"zorbit pro", u"", true), pro) << baseFirst;
  }
  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  TApp* pro = AddApp(u"Zorbit Pro");
  EXPECT_EQ(FindApp_ByExactName(u"zorbit", u"", true), pro) << "a reduced name alone still finds its program";
}

// A registration that finds the name indexes as its last one left them writes
// no key again; one that finds them changed must take its keys back.
TEST_F(AppIndex, TheLastRegisteredProgramHoldsASharedNameKey) {
  // Create registers nothing, so the test decides when each program enters the indexes.
  const std::shared_ptr<TApp> first = TApp::Create(u"Quartz Viewer");
  RegisterApp(*first);
  RegisterApp(*first);
  EXPECT_EQ(FindApp_ByExactName(u"quartz viewer", u"", true), first.get());
  const std::shared_ptr<TApp> second = TApp::Create(u"Quartz Viewer");
  // The names are equal, so the identities are what tells the two programs apart in the index.
  ASSERT_NE(first->AppID(), second->AppID());
  RegisterApp(*second);
  EXPECT_EQ(FindApp_ByExactName(u"quartz viewer", u"", true), second.get());
  // The names of the first program have not changed since it was last registered, but the second
  // one has taken the key. Comparing names alone would skip the write and leave the key with the
  // second.
  RegisterApp(*first);
  EXPECT_EQ(FindApp_ByExactName(u"quartz viewer", u"", true), first.get());
}

TEST_F(AppIndex, PublisherLookUps) {
  TApp* app = AddApp(u"Writer Pro", u"Contoso Software");
  // Texts that look like a path, a network share, an environment variable or a registry root are
  // refused, as is one of two characters. Passing true shows that the looser word search does not
  // let them in either.
  for (const TextView rejected : {u"c:\\x", u"\\\\srv", u"%temp%", u"HKEY_CURRENT_USER", u"co"})
    EXPECT_EQ(FindApp_ByPublisherName(rejected, true), nullptr) << TextToUtf8(rejected);
  EXPECT_EQ(FindApp_ByPublisherName(u"Contoso Software", false), app);
  EXPECT_EQ(FindApp_ByPublisherName(u"the contoso-group", false), nullptr);
  // The text is split at blanks and hyphens, and its word "contoso" leads to the publisher Contoso
  // Software. With false the whole text has to fit, so the check before finds nothing.
  EXPECT_EQ(FindApp_ByPublisherName(u"the contoso-group", true), app) << "word by word";
  AddApp(u"Writer Lite", u"Contoso Software");
  AddApp(u"Fabrikam Paint", u"Fabrikam Inc");
  EXPECT_EQ(FindApp_AllByPublisher(u"contoso software").Count(), 2);
  // An empty publisher gives an empty list, not the programs that have no publisher.
  EXPECT_TRUE(FindApp_AllByPublisher(u"").Empty());
}

TEST_F(AppIndex, ATextInTwoProgramsIsRememberedForTheRun) {
  AddApp(u"Nova Writer");
  EXPECT_FALSE(IsNameInMoreThanOneApp(u"nova"));
  EXPECT_FALSE(IsNameInMoreThanOneApp(u"  "));
  AddApp(u"Nova Painter");
  // The second program turns the answer to true, so the earlier false answer was not kept. This
  // true one is: after the clearing below, no program holds the word, and it is still reported,
  // whatever its case.
  EXPECT_TRUE(IsNameInMoreThanOneApp(u"NOVA"));
  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  EXPECT_TRUE(IsNameInMoreThanOneApp(u"nova")) << "kept across scans";
}

TEST_F(AppIndex, StoreIdLookUps) {
  TApp* app = AddApp(u"Contoso Notes", u"", TAppType::appAppx);
  // Both Store indexes are filled by hand with a lower-case id, since AddApp was given none. The
  // look-up below finds it from an upper-case one.
  GLOB_AddedData_ModelID->AddValue(u"appx1234567890abcdef", app->AppID());
  GLOB_AddedData_AppxOnly->AddValue(u"appx1234567890abcdef", app->AppID());
  EXPECT_EQ(FindApp_ByAppxID(u"appx1", u""), nullptr) << "5 characters";
  EXPECT_EQ(FindApp_ByAppxID(u"APPX1234567890ABCDEF", u""), app);
  EXPECT_TRUE(IsAppxIDAdded(u"appx1234567890abcdef"));
  EXPECT_FALSE(IsAppxIDAdded(u"appx99999999999999"));
}

// A Microsoft program can be found by its whole name but not by single words of it, so "quartz"
// gives no owner. For another maker's program the word "fabrikam" from the publisher does lead to
// it.
TEST_F(AppIndex, AMicrosoftProgramsPublisherIsNoSearchTerm) {
  TApp* app = AddApp(u"Microsoft Quartz Viewer", u"Microsoft Corporation");
  ASSERT_TRUE(app->IsMicrosoftApp());
  TStringList owners;
  EXPECT_TRUE(GLOB_AppDataSearchEngine->Query(u"microsoft quartz viewer", owners));
  // Emptied between queries so that owners from one answer cannot pass for those of the next.
  owners.Clear();
  EXPECT_FALSE(GLOB_AppDataSearchEngine->Query(u"quartz", owners)) << "no fuzzy elements";
  TApp* other = AddApp(u"Quartz Player", u"Fabrikam Inc");
  owners.Clear();
  EXPECT_TRUE(GLOB_AppDataSearchEngine->Query(u"fabrikam", owners));
  EXPECT_EQ(owners.Strings(), std::vector<Text>{other->AppID()});
}

TEST_F(AppIndex, UninstallKeysAreIndexedAndReadOnlyForLivePrograms) {
  const Text key = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NovaWriter";
  TApp* app = AddApp(u"Nova Writer");
  // Registers the uninstall key as a search term of the program, which also records it in
  // GLOB_AppList_UninstKeys.
  RegisterAppSearchTerm(app->AppID(), key);
  EXPECT_EQ(FindApp_ByDataPath(key), app);
  GLOB_AppList->clear();
  InstalledApps_ClearAll();
  EXPECT_TRUE(GLOB_AppList_UninstKeys->Exists(key)) << "kept across scans";
  // The key is still indexed, but its AppID no longer leads to a program in GLOB_AppList. The
  // look-up must check for that and return null.
  EXPECT_EQ(FindApp_ByDataPath(key), nullptr) << "the earlier scan's program is gone";
}

}  // namespace
