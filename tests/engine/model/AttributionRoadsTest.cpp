// The attribution of found items: the entry's cheap tests and queue, the
// roads by Store id, name, uninstall key, data term and drive path, and what
// a program learns from an item it received.
#include <span>
#include <utility>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/ItemAppName.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "engine/model/AttributionFixture.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

class Attribution : public AttributionTest {
 protected:
  // One text serves as both the found path and the search term. The last argument, false here,
  // lets a miss go to the queue; the first test also passes true and sees that the queue does not
  // grow.
  bool Entry(TextView existing, TextView item, TPathType kind = TPathType::ptFile,
             TDataType existingKind = TDataType::dtAny) {
    return FindApp_AddDataToAppIfExists_Entry(existing, existing, item, kind, existingKind, u"pass", false, false);
  }
  // The engine's own count tells a term that was not searched from one that was searched in vain,
  // since both end in false.
  static int32_t Queries() { return GLOB_AppDataSearchEngine->FStats_Queries; }
  // Puts the start-up reducer back at the end of a test that installs its own.
  struct TStartupReducerBack {
    // The reducer is global and would carry over into later tests. A destructor puts it back even
    // when a failed ASSERT leaves the test early.
    ~TStartupReducerBack() {
      engine::SetItemReducer(
          {ReduceItemToAppPart, ExtractAppNameAndPackageFromItem, ReduceItemToAppPartViewKeepingWindow});
    }
  };
  static bool SourceStarts(TApp& app, TextView item, TextView start) {
    // Only the beginning is compared: it names the road that added the item, while the rest may
    // hold further details.
    return FastStartsText(start, app.GetDataSource(item));
  }
  // Each item, handed to the program in turn, makes its word find the program.
  void ExpectItemsTeachTheirWords(TApp& app, std::span<const std::pair<Text, Text>> cases) {
    for (const auto& [item, word] : cases) {
      m.fs.AddFile(item, "x");
      // The file is created first, so that the item exists when the program takes it. A failed
      // ASSERT ends only this helper, not the test that called it.
      ASSERT_TRUE(FindApp_AddDataToAppIfExists_AddDataToFoundApp(app, item, TPathType::ptFile, u"pass"));
      TStringList owners;
      EXPECT_TRUE(GLOB_AppDataSearchEngine->Query(word, owners)) << TextToUtf8(item);
      EXPECT_EQ(owners.Strings(), std::vector<Text>{app.AppID()}) << TextToUtf8(item);
    }
  }
};

TEST_F(Attribution, MissesAreQueuedAndARepeatedTermIsNotSearchedAgain) {
  EXPECT_FALSE(Entry(u"Quartzline Tool", u"C:\\Data\\Quartzline\\a.log"));
  // Counted after the first miss, so an equal count below means that the second offer ran no
  // search. The item is queued all the same, because the queue keeps items, not terms.
  const int32_t queries = Queries();
  EXPECT_FALSE(Entry(u"Quartzline Tool", u"C:\\Data\\Quartzline\\b.log"));
  EXPECT_EQ(Queries(), queries) << "the same term just failed";
  ASSERT_EQ(Queued(), 2u);
  EXPECT_EQ((*GLOB_FindAdd_NoHits)[0].NewData, u"C:\\Data\\Quartzline\\a.log");
  EXPECT_EQ((*GLOB_FindAdd_NoHits)[1].NewData, u"C:\\Data\\Quartzline\\b.log");
  EXPECT_EQ((*GLOB_FindAdd_NoHits)[1].CallerID, u"pass");
  EXPECT_EQ(GLOB_LastNoHitData, u"Quartzline Tool");
  EXPECT_FALSE(FindApp_AddDataToAppIfExists_Entry(u"Other Term", u"Other Term", u"C:\\Data\\x\\c.log",
                                                  TPathType::ptFile, TDataType::dtAny, u"pass", false, true));
  EXPECT_EQ(Queued(), 2u) << "queueing forbidden";
}

TEST_F(Attribution, AnEmptyTermEqualsTheEmptyMemo) {
  // No miss has happened yet, so the remembered term is empty and equals the empty one. The search
  // is skipped as for a repeated miss, and the item is still queued.
  const int32_t queries = Queries();
  EXPECT_FALSE(Entry(u"", u"C:\\Data\\Quartzline\\a.log"));
  EXPECT_EQ(Queries(), queries);
  EXPECT_EQ(Queued(), 1u);
}

TEST_F(Attribution, OnlySomeFileTypesAreAttributed) {
  // A dot in a folder name is no extension: "Nova.d\noext" counts as a file without one, and such
  // files pass. The extension is compared ignoring case, so ".EXE" passes.
  const std::pair<Text, bool> cases[] = {
      {u"C:\\Data\\Nova\\readme.txt", false}, {u"C:\\Data\\Nova\\cache.db3", true},
      {u"C:\\Data\\Nova\\noext", true},        {u"C:\\Data\\Nova.d\\noext", true},
      {u"C:\\Data\\Nova\\a.EXE", true},        {u"c:\\users\\x\\LocalState\\AppIconCache\\1\\a.png", true},
  };
  for (const auto& [item, expected] : cases)
    EXPECT_EQ(IsAttributableFileType(item, TPathType::ptFile), expected) << TextToUtf8(item);
  // The same readme.txt passes when the path kind is not set; as ptFile it is turned away for its
  // extension.
  EXPECT_TRUE(IsAttributableFileType(u"C:\\Data\\Nova\\readme.txt", TPathType::ptNotSet));
  EXPECT_FALSE(Entry(u"Quartzline", u"C:\\Data\\Nova\\readme.txt"));
  EXPECT_EQ(Queued(), 0u) << "dropped, not queued";
}

TEST_F(Attribution, ALongStoreIdThatNoProgramHasIsQueuedWithoutItsName) {
  const Text id = u"Contoso.NovaWriterSuitePro_1.2.3.4_x64__8wekyb3d8bbwe";
  // The unchanged count shows that the id is not cut down to its name part and searched for by
  // that.
  const int32_t queries = Queries();
  EXPECT_FALSE(Entry(id, u"C:\\Data\\Nova\\a.log"));
  EXPECT_EQ(Queries(), queries);
  EXPECT_EQ(Queued(), 1u);
}

TEST_F(Attribution, SeveralOwnersOfATermGetPotentialData) {
  TApp* a = AddApp(u"Quartzline Writer");
  TApp* b = AddApp(u"Quartzline Painter");
  // With two programs behind one term neither can claim the item, so both get it as potential data
  // and their real file lists stay empty.
  RegisterAppSearchTerm(a->AppID(), u"quartzsuite");
  RegisterAppSearchTerm(b->AppID(), u"quartzsuite");
  EXPECT_TRUE(Entry(u"QuartzSuite", u"C:\\Data\\QuartzSuite\\shared.log"));
  for (TApp* app : {a, b}) {
    EXPECT_GE(app->PotDataFiles().IndexOf(u"c:\\data\\quartzsuite\\shared.log"), 0) << TextToUtf8(app->Name());
    EXPECT_TRUE(SourceStarts(*app, u"c:\\data\\quartzsuite\\shared.log", u"FindApp_AddDataToAppIfExists-2, OrigCallerID: pass"));
    EXPECT_TRUE(app->Files().Empty());
  }
}

// Siblings of one maker answer one term alike; an item found by a path in the
// folder one of them holds goes to that one, and one in a folder a third
// program holds to neither.
TEST_F(Attribution, SeveralOwnersLeaveAnItemFoundInAHeldFolderToItsHolder) {
  TApp* a = AddApp(u"Quartzline Writer");
  TApp* b = AddApp(u"Quartzline Painter");
  TApp* c = AddApp(u"Zephyrion");
  m.fs.AddFile(u"C:\\Program Files\\QuartzSuite\\Writer\\writer.exe", "MZ");
  m.fs.AddFile(u"C:\\Program Files\\QuartzSuite\\Zephyr\\z.exe", "MZ");
  m.fs.AddFile(u"C:\\Users\\Public\\Desktop\\Writer.lnk", "L");
  m.fs.AddFile(u"C:\\Users\\Public\\Desktop\\Zephyr.lnk", "L");
  ASSERT_TRUE(a->AddData(u"c:\\program files\\quartzsuite\\writer\\", TPathType::ptDir, u"test", true));
  ASSERT_TRUE(c->AddData(u"c:\\program files\\quartzsuite\\zephyr\\", TPathType::ptDir, u"test", true));
  // Only Writer and Painter answer to the term; Zephyrion holds a folder but does not own the
  // term.
  for (TApp* app : {a, b}) RegisterAppSearchTerm(app->AppID(), u"quartzsuite");

  // The path decides who gets the item, and the link is the item handed over. The last argument
  // keeps misses out of the queue.
  auto found = [](TextView path, TextView link) {
    return FindApp_AddDataToAppIfExists_Entry(path, u"QuartzSuite", link, TPathType::ptFile, TDataType::dtAny, u"pass",
                                              true, true);
  };
  EXPECT_TRUE(found(u"c:\\program files\\quartzsuite\\writer\\writer.exe", u"C:\\Users\\Public\\Desktop\\Writer.lnk"));
  EXPECT_GE(a->Files().IndexOf(u"c:\\users\\public\\desktop\\writer.lnk"), 0);
  // A program that does not own the term holds this folder, so the owners get nothing, not even
  // potential data.
  EXPECT_FALSE(found(u"c:\\program files\\quartzsuite\\zephyr\\z.exe", u"C:\\Users\\Public\\Desktop\\Zephyr.lnk"));
  for (TApp* app : {a, b}) EXPECT_FALSE(app->HasData(u"c:\\users\\public\\desktop\\zephyr.lnk", 0));
  EXPECT_FALSE(b->HasData(u"c:\\users\\public\\desktop\\writer.lnk", 0));
}

// An App Paths registration that a product and its sibling edition both
// answer by the executable's name belongs where its executable lies; an
// executable in no folder they hold goes by the exact name only.
TEST_F(Attribution, AnAppPathsKeySeveralOwnersAnswerGoesWhereItsExecutableLies) {
  // A nullptr leaves that registry value unwritten, so a row can test a key with no default value
  // or no Path.
  struct TCase {
    const char16_t* FDefault;  // the registered executable; nullptr for none
    const char16_t* FPath;
    bool FToWriter;  // else to the Pro edition
  };
  // The folder counts before the name: "acmewriter.exe" in the "Writer Pro" folder goes to the Pro
  // edition. For an executable in "C:\Tools" the name decides, so "acmewriterpro.exe" goes to Pro
  // although the key is called acmewriter.exe. Quotes and %ProgramFiles% do not get in the way,
  // and without a default value the first folder in Path wins.
  const TCase cases[] = {
      {u"\"C:\\Program Files\\Acme\\Writer\\acmewriter.exe\"", u"C:\\Program Files\\Acme\\Writer", true},
      {nullptr, u"C:\\Program Files\\Acme\\Writer\\;C:\\Program Files\\Acme\\Writer Pro", true},
      {u"%ProgramFiles%\\Acme\\Writer\\acmewriter.exe", nullptr, true},
      {u"C:\\Tools\\acmewriter.exe", nullptr, true},
      {u"C:\\Program Files\\Acme\\Writer Pro\\acmewriter.exe", nullptr, false},
      {u"C:\\Tools\\acmewriterpro.exe", nullptr, false},
  };
  const TextView appPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The fixture is reset by hand because gtest sets it up once per test, not per row; programs
    // of an earlier row would otherwise still answer to the term.
    TearDown();
    SetUp();
    TApp* writer = AddApp(u"Acme Writer");
    TApp* pro = AddApp(u"Acme Writer Pro");
    ASSERT_TRUE(writer->AddData(u"c:\\program files\\acme\\writer\\", TPathType::ptDir, u"test", true));
    ASSERT_TRUE(pro->AddData(u"c:\\program files\\acme\\writer pro\\", TPathType::ptDir, u"test", true));
    for (TApp* app : {writer, pro}) RegisterAppSearchTerm(app->AppID(), u"acmewriter");
    const Text key = Text(appPaths) + u"acmewriter.exe";
    // Deleting the key first clears the values of the row before: the second row must not see the
    // default value of the first.
    m.reg.DeleteKey(platform::RegRoot::LocalMachine, key);
    m.reg.CreateKey(platform::RegRoot::LocalMachine, key);
    if (cases[i].FDefault) m.reg.SetValue(platform::RegRoot::LocalMachine, key, platform::RegValue::Sz(u"", cases[i].FDefault));
    if (cases[i].FPath) m.reg.SetValue(platform::RegRoot::LocalMachine, key, platform::RegValue::Sz(u"Path", cases[i].FPath));
    const Text item = u"HKEY_LOCAL_MACHINE\\" + key + u"\\";

    EXPECT_TRUE(Entry(u"acmewriter.exe", item, TPathType::ptRegKey, TDataType::dtFileNoDir));
    const Text lower = FastLowerCase(item);
    TApp* owner = cases[i].FToWriter ? writer : pro;
    TApp* other = cases[i].FToWriter ? pro : writer;
    EXPECT_TRUE(SourceStarts(*owner, lower, u"FindApp_AddDataToAppIfExists-1: " + owner->Name()));
    EXPECT_EQ(other->GetDataSource(lower), u"(unknown)");
  }
}

// Where neither holds the executable's folder and neither is named exactly,
// both keep the registration as potential data.
TEST_F(Attribution, AnAppPathsKeyNoOwnerHoldsOrNamesExactlyStaysPotentialDataOfAll) {
  // The term "acmewriter" is the exact name of neither edition, and neither holds "C:\Tools", so
  // nothing singles one of them out.
  TApp* home = AddApp(u"Acme Writer Home");
  TApp* pro = AddApp(u"Acme Writer Pro");
  for (TApp* app : {home, pro}) RegisterAppSearchTerm(app->AppID(), u"acmewriter");
  const Text key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\acmewriter.exe";
  m.reg.CreateKey(platform::RegRoot::LocalMachine, key);
  m.reg.SetValue(platform::RegRoot::LocalMachine, key, platform::RegValue::Sz(u"", u"C:\\Tools\\acmewriter.exe"));
  const Text item = u"HKEY_LOCAL_MACHINE\\" + key + u"\\";
  EXPECT_TRUE(Entry(u"acmewriter.exe", item, TPathType::ptRegKey, TDataType::dtFileNoDir));
  for (TApp* app : {home, pro})
    EXPECT_TRUE(SourceStarts(*app, FastLowerCase(item), u"FindApp_AddDataToAppIfExists-2, OrigCallerID: pass"))
        << TextToUtf8(app->Name());
}

TEST_F(Attribution, APlatformAndItsChildLeaveTheTermToTheDrivePath) {
  TApp* platform = AddApp(u"Quartz Launcher", u"", TAppType::appSteamPlatform);
  TApp* game = AddApp(u"Quartz Racer", u"", TAppType::appSteamGame);
  TStringList ids;
  ids.Add(platform->AppID());
  EXPECT_FALSE(IsPlatformWithChildHits(ids)) << "one entry";
  ids.Add(game->AppID());
  EXPECT_TRUE(IsPlatformWithChildHits(ids));
  TApp* plain = AddApp(u"Quartz Notes");
  // Index 1 is the game, so the platform stays in front and is now paired with a program that
  // belongs to no platform.
  ids.Delete(1);
  ids.Add(plain->AppID());
  EXPECT_FALSE(IsPlatformWithChildHits(ids)) << "a platform with an unrelated program";
  TApp* other = AddApp(u"Quartz Store", u"", TAppType::appChocolateyPlatform);
  // The plain program is still in the list; a second platform beside it is enough to turn the
  // answer.
  ids.Add(other->AppID());
  EXPECT_TRUE(IsPlatformWithChildHits(ids)) << "two platforms";
}

TEST_F(Attribution, ADrivePathNoTermNamesGoesToTheOwnerOfItsFolder) {
  TApp* app = AddApp(u"Quartzline");
  // Only the folder is registered, no search term, so this road is reached after the term has
  // found nobody. The folder of ql.exe then leads to the program, whatever the case of the drive
  // letter.
  GLOB_AddedData_Paths->AddValue(u"c:\\Program Files\\Qline\\", app->AppID());
  EXPECT_TRUE(FindApp_AddDataToAppIfExists(u"C:\\Program Files\\Qline\\ql.exe", u"orig", u"C:\\Data\\Qline\\q.log",
                                           TPathType::ptFile, u"pass"));
  EXPECT_TRUE(SourceStarts(*app, u"c:\\data\\qline\\q.log", u"FindApp_AddDataToAppIfExists-3: Quartzline"));
}

TEST_F(Attribution, AnUninstallKeyTermGoesToItsProgramWithoutValidation) {
  TApp* app = AddApp(u"Quartzline");
  const Text key = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quartzline\\";
  // The whole key path is the term. The offered item is a key that this test never creates in the
  // fake registry, and it is accepted all the same.
  RegisterAppSearchTerm(app->AppID(), key);
  EXPECT_TRUE(Entry(key, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quartzline\\", TPathType::ptRegKey));
  EXPECT_EQ(Queued(), 0u);
  EXPECT_TRUE(SourceStarts(*app, u"hkey_local_machine\\software\\quartzline\\", u"FindApp_AddDataToAppIfExists-0: "));
  // The search engine still knows the id behind the term, but the id no longer leads to a program
  // in the list, so the offer fails.
  GLOB_AppList->clear();
  EXPECT_FALSE(Entry(key, u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Quartzline2\\", TPathType::ptRegKey))
      << "a program of an earlier scan owns nothing";
}

// The term a text is searched by comes through the installed item reducer: a
// text offered again under another reducer is prepared anew.
TEST_F(Attribution, ATextOfferedUnderAnotherReducerIsPreparedAnew) {
  const TStartupReducerBack startupReducerBack;
  AddApp(u"Quartzline");
  const auto offer = [](TextView item) {
    return FindApp_AddDataToAppIfExists_Entry(u"orig", u"Zelqua Pad", item, TPathType::ptFile, TDataType::dtAppName,
                                              u"pass", false, false);
  };
  engine::SetItemReducer({[](TextView) { return Text(u"Quartzline"); }, nullptr});
  EXPECT_TRUE(offer(u"C:\\Data\\Q\\a.log"));
  // A term kept from the first offer would still find the program; the miss shows that the text
  // went through the new reducer.
  engine::SetItemReducer({[](TextView) { return Text(u"Nobody Known"); }, nullptr});
  EXPECT_FALSE(offer(u"C:\\Data\\Q\\b.log"));
}

// A name offered again after other texts is searched by the term it gave
// first, until another reducer is installed.
TEST_F(Attribution, ANameOfferedAgainAfterOthersKeepsItsTermUntilTheReducerChanges) {
  const TStartupReducerBack startupReducerBack;
  AddApp(u"Quartzline");
  const auto offer = [](TextView name, TextView item) {
    return FindApp_AddDataToAppIfExists_Entry(u"orig", name, item, TPathType::ptFile, TDataType::dtAppName, u"pass",
                                              false, false);
  };
  // Only "Zelqua Pad" is turned into the program's name; other texts pass through unchanged and
  // find nobody.
  engine::SetItemReducer({[](TextView text) { return Text(text == u"Zelqua Pad" ? u"Quartzline" : text); }, nullptr});
  EXPECT_TRUE(offer(u"Zelqua Pad", u"C:\\Data\\Q\\a.log"));
  EXPECT_FALSE(offer(u"Mirtok Case", u"C:\\Data\\M\\a.log"));
  EXPECT_FALSE(offer(u"C:\\Program Files\\Mirtok\\m.exe", u"C:\\Data\\M\\b.log"));
  // Two other texts were offered in between, so a memory of the last text alone would not be
  // enough here.
  EXPECT_TRUE(offer(u"Zelqua Pad", u"C:\\Data\\Q\\b.log"));
  EXPECT_FALSE(offer(u"Mirtok Case", u"C:\\Data\\M\\c.log"));
  engine::SetItemReducer({[](TextView) { return Text(u"Nobody Known"); }, nullptr});
  EXPECT_FALSE(offer(u"Zelqua Pad", u"C:\\Data\\Q\\c.log"));
}

// "Quartzline.exe" matches once the extension is off, which the source text numbers as step 4. A
// name written twice in a row matches by its half, step 5. The mere beginning "Quartz" matches
// nothing.
TEST_F(Attribution, ByNameTriesTheShorterFormsInOrder) {
  TApp* app = AddApp(u"Quartzline");
  EXPECT_TRUE(FindApp_AddDataToAppIfExists_ByName(u"Quartzline.exe", u"orig", u"C:\\Data\\Q\\a.log",
                                                  TPathType::ptFile));
  EXPECT_TRUE(SourceStarts(*app, u"c:\\data\\q\\a.log", u"FindApp_AddDataToAppIfExists_ByName-4: Quartzline"));
  EXPECT_TRUE(FindApp_AddDataToAppIfExists_ByName(u"quartzlinequartzline", u"orig", u"C:\\Data\\Q\\b.log",
                                                  TPathType::ptFile));
  EXPECT_TRUE(SourceStarts(*app, u"c:\\data\\q\\b.log", u"FindApp_AddDataToAppIfExists_ByName-5: "));
  EXPECT_FALSE(FindApp_AddDataToAppIfExists_ByName(u"Quartz", u"orig", u"C:\\Data\\Q\\c.log", TPathType::ptFile));
}

TEST_F(Attribution, StoreIdsReachTheirPrograms) {
  TApp* app = AddApp(u"Quartz Notes", u"", TAppType::appAppx);
  // The table holds the id in lower case while the offered one is written "AppX", so the lookup
  // has to work across case.
  GLOB_AddedData_AppxOnly->AddValue(u"appxq1w2e3r4t5y6u7i8o9p0a1s2d3f4", app->AppID());
  EXPECT_TRUE(Entry(u"AppXq1w2e3r4t5y6u7i8o9p0a1s2d3f4", u"C:\\Data\\Quartz Notes\\notes.log"));
  EXPECT_TRUE(SourceStarts(*app, u"c:\\data\\quartz notes\\notes.log",
                           u"FindApp_AddDataToAppIfExists_ByAppx-1: Quartz Notes"));
  EXPECT_FALSE(Entry(u"appx00000000000000000000000000000", u"HKEY_CLASSES_ROOT\\AppX0\\", TPathType::ptRegKey));
}

TEST_F(Attribution, AReceivedItemTeachesTheWordsThatHoldTheProgramsName) {
  TApp* app = AddApp(u"Quartzline");
  m.fs.AddFile(u"C:\\Data\\Quartzline-Cache\\index.log", "x");
  EXPECT_TRUE(FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, u"C:\\Data\\Quartzline-Cache\\index.log",
                                                             TPathType::ptFile, u"pass"));
  EXPECT_TRUE(SourceStarts(*app, u"c:\\data\\quartzline-cache\\index.log",
                           u"CallerID: pass, FindApp_AddDataToAppIfExists_AddDataToFoundApp App: Quartzline, Det: "));
  // The learned word is the whole folder name, "quartzline-cache", because it contains the
  // program's name; from now on that word alone finds the program.
  TStringList owners;
  EXPECT_TRUE(GLOB_AppDataSearchEngine->Query(u"quartzline-cache", owners));
  EXPECT_EQ(owners.Strings(), std::vector<Text>{app->AppID()});
  EXPECT_FALSE(FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, u"C:\\x", TPathType::ptFile, u"pass"));
}

// Items offered in a row teach words of one length: each word keeps its own term.
TEST_F(Attribution, WordsTaughtInARowEachReachTheProgram) {
  TApp* app = AddApp(u"Quartzline");
  // Both words have 15 letters, and the first one comes back after the second. Terms told apart by
  // length only, or kept in a buffer that the next word overwrites, would fail here.
  const std::pair<Text, Text> cases[] = {
      {u"C:\\Data\\QuartzlineOrbit\\index.log", u"quartzlineorbit"},
      {u"C:\\Data\\QuartzlineNimbs\\index.log", u"quartzlinenimbs"},
      {u"C:\\Data\\QuartzlineOrbit\\other.log", u"quartzlineorbit"},
  };
  ExpectItemsTeachTheirWords(*app, cases);
}

TEST_F(Attribution, AWordHoldsTheNameRightAfterOrBeforeABackslash) {
  TApp* app = AddApp(u"Quartzline");
  // The term asked for takes in the neighbouring path parts: in both rows it is the whole path
  // below the drive, in lower case.
  const std::pair<Text, Text> cases[] = {
      {u"C:\\Zephyrus\\Quartzline\\Borealis.qz", u"zephyrus\\quartzline\\borealis.qz"},
      {u"C:\\Zephyrus-Quartzline\\Borealis.qz", u"zephyrus-quartzline\\borealis.qz"},
  };
  ExpectItemsTeachTheirWords(*app, cases);
}

TEST_F(Attribution, GenericPathElementsAreStripped) {
  // Nothing at all may be left, as for the icon key under a class. A closing backslash survives
  // the removal of the hive, SOFTWARE and "Microsoft", and "_Explorer_" between two words leaves a
  // backslash in its place. A text without such parts comes back unchanged.
  const std::pair<Text, Text> cases[] = {
      {u"hkey_classes_root\\0123abcd\\DefaultIcon", u""},
      {u"  c:\\Quartzline\\Tool  ", u"Quartzline"},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Quartzline\\", u"Quartzline\\"},
      {u"quartzline_Explorer_zephyrus", u"quartzline\\zephyrus"},
      {u"quartzline zephyrus", u"quartzline zephyrus"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(StripGenericPathElems(path), expected) << TextToUtf8(path);
}

// A text offered again after others names the same Store program again.
TEST_F(Attribution, AStoreIdNamedByAnOfferedTextReachesItsProgramEachTime) {
  TApp* app = AddApp(u"Quartz Notes", u"", TAppType::appAppx);
  GLOB_AddedData_AppxOnly->AddValue(u"appxq1w2e3r4t5y6u7i8o9p0a1s2d3f4", app->AppID());
  const Text key = u"HKEY_CLASSES_ROOT\\AppXq1w2e3r4t5y6u7i8o9p0a1s2d3f4\\Shell\\open";
  // The id is taken out of the middle of the key path and keeps its upper and lower case.
  EXPECT_EQ(KeptStoreIdOf(key), u"AppXq1w2e3r4t5y6u7i8o9p0a1s2d3f4");
  EXPECT_TRUE(Entry(key, u"c:\\data\\quartz notes\\a.log"));
  // Another text in between means that the last answer no longer belongs to the key, so its second
  // offer has to yield the id again.
  EXPECT_FALSE(Entry(u"Mirtok Case", u"c:\\data\\mirtok\\a.log"));
  EXPECT_TRUE(Entry(key, u"c:\\data\\quartz notes\\b.log"));
  for (const TextView item : {u"c:\\data\\quartz notes\\a.log", u"c:\\data\\quartz notes\\b.log"})
    EXPECT_TRUE(SourceStarts(*app, item, u"FindApp_AddDataToAppIfExists_ByAppx-1: Quartz Notes")) << TextToUtf8(item);
}

}  // namespace
