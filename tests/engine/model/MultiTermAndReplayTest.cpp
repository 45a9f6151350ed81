// The multi-term attribution of registry keys and the replay of the items
// that found no owner during the passes.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/AttributionFixture.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

class MultiTerm : public AttributionTest {
 protected:
  static TStringList Inputs(std::initializer_list<Text> texts) {
    TStringList list;
    for (const Text& t : texts) list.Add(t);
    return list;
  }
  // The path itself names Quartzline, yet the tests expect no owner from that alone: the inputs
  // decide who gets the key.
  static constexpr TextView kKey = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Quartzline\\";
};

// Each path input lies below the folder term of a different program. One input alone would name a
// clear owner; both together contradict each other, and the call must return false.
TEST_F(MultiTerm, TwoOwnersLeaveTheKeyUnowned) {
  TApp* a = AddApp(u"Quartzline");
  TApp* b = AddApp(u"Zephyrus");
  RegisterAppSearchTerm(a->AppID(), u"C:\\Program Files\\Quartzline\\");
  RegisterAppSearchTerm(b->AppID(), u"C:\\Program Files\\Zephyrus\\");
  EXPECT_FALSE(FindApp_AddDataToAppIfExists_MultiInputMode(
      Inputs({u"C:\\Program Files\\Quartzline\\q.exe", u"C:\\Program Files\\Zephyrus\\z.exe"}), kKey,
      TPathType::ptRegKey));
  EXPECT_FALSE(FindApp_AddDataToAppIfExists_MultiInputMode(
      Inputs({u"C:\\Program Files\\Quartzline\\q.exe", u"Zephyrus Helper"}), kKey, TPathType::ptRegKey))
      << "a derived term of another input names the second owner";
  // The false result alone would not show that nothing was stored before the second owner turned
  // up, so both programs are asked for the key.
  EXPECT_FALSE(a->HasData(kKey, 0));
  EXPECT_FALSE(b->HasData(kKey, 0));
}

TEST_F(MultiTerm, OneOwnerOfAllTermsGetsTheKeyWithoutValidation) {
  TApp* a = AddApp(u"Quartzline");
  RegisterAppSearchTerm(a->AppID(), u"C:\\Program Files\\Quartzline\\");
  // The first input reaches the program through its registered folder; the second,
  // "QuartzlineDocument", is registered nowhere and merely begins with the program's name. Both
  // must lead to the same program.
  EXPECT_TRUE(FindApp_AddDataToAppIfExists_MultiInputMode(
      Inputs({u"C:\\Program Files\\Quartzline\\q.exe", u"QuartzlineDocument"}), kKey, TPathType::ptRegKey));
  // Comparing the whole source text also pins the road taken: the multi-input entry, then the step
  // that adds to a found program.
  EXPECT_EQ(a->GetDataSource(kKey),
            u"CallerID: FindApp_AddDataToAppIfExists_MultiInputMode, FindApp_AddDataToAppIfExists_AddDataToFoundApp "
            u"App: Quartzline, Det: FindApp_AddOrGetApp: test");
  // The program already holds this key from the call above, and still the answer is false, because
  // the input leads to no program.
  EXPECT_FALSE(FindApp_AddDataToAppIfExists_MultiInputMode(Inputs({u"Nothing Known Here"}), kKey, TPathType::ptRegKey));
  EXPECT_EQ(Queued(), 0u) << "this road queues nothing";
}

TEST_F(MultiTerm, ASharedOrInvalidKeyIsRefusedWithADiagnostic) {
  AddApp(u"Quartzline");
  // Counted up front, so the checks below concern just the lines these two calls add.
  const int32_t lines = GLOB_DiagMessages->Count();
  // The input names a known program in both calls, so a refusal can come only from the new data:
  // first a Windows folder, then a text that is no path.
  EXPECT_FALSE(FindApp_AddDataToAppIfExists_MultiInputMode(Inputs({u"Quartzline"}), u"C:\\Windows\\System32\\",
                                                           TPathType::ptDir));
  EXPECT_FALSE(FindApp_AddDataToAppIfExists_MultiInputMode(Inputs({u"Quartzline"}), u"not a path", TPathType::ptDir));
  // An ASSERT, because the next line reads the list at index `lines`, which exists only if a
  // message was added.
  ASSERT_EQ(GLOB_DiagMessages->Count(), lines + 2);
  EXPECT_EQ((*GLOB_DiagMessages)[lines], u"FindApp_AddDataToAppIfExists_MultiInputMode Invalid NewData: C:\\Windows\\System32\\");
}

TEST_F(MultiTerm, SearchTermsOfOneInput) {
  // IndexOf gives a negative number for a missing text. "Novax Bar Tool" has its first blank at
  // position 6, so "Novax" is long enough to stand alone; "Zep" below, with the blank at position
  // 4, is not.
  const TStringList nova = GetMultiInputSearchTerms(u"NovaxBarTool");
  for (const TextView expected : {u"NovaxBarTool", u"Novax Bar Tool", u"Novax"})
    EXPECT_GE(nova.IndexOf(expected), 0) << TextToUtf8(expected);
  EXPECT_LT(GetMultiInputSearchTerms(u"NovaBarTool").IndexOf(u"Nova"), 0) << "an invalid search element";
  const TStringList foo = GetMultiInputSearchTerms(u"ZepBarTool");
  EXPECT_GE(foo.IndexOf(u"Zep Bar Tool"), 0);
  EXPECT_LT(foo.IndexOf(u"Zep"), 0) << "its first blank stands at position 4";
  // Four characters, one short of the limit, although the capitals would allow a split into "No
  // Ba".
  const TStringList shortName = GetMultiInputSearchTerms(u"NoBa");
  EXPECT_LT(shortName.IndexOf(u"No Ba"), 0) << "no split forms under 5 characters";
  // The first word of the input is expected in four forms: as written, with the hyphen as a blank,
  // with the hyphen removed, and cut at the hyphen.
  const TStringList pairs = GetMultiInputSearchTerms(u"quartz-line editor");
  for (const TextView expected : {u"quartz-line", u"quartz line", u"quartzline", u"quartz"})
    EXPECT_GE(pairs.IndexOf(expected), 0) << TextToUtf8(expected);
}

TEST_F(MultiTerm, KnownProgramNamesAtTheStartOfAnInput) {
  AddApp(u"Quartzline");
  const TStringList terms = GetMultiInputSearchTerms(u"QuartzlineHelperService");
  EXPECT_GE(terms.IndexOf(u"Quartzline"), 0);
  // For a path the file name counts without its extension, and the known program name at its start
  // is a term of its own.
  const TStringList fileTerms = GetMultiInputSearchTerms(u"C:\\Program Files\\Q\\QuartzlineUpdate.exe");
  EXPECT_GE(fileTerms.IndexOf(u"QuartzlineUpdate"), 0);
  EXPECT_GE(fileTerms.IndexOf(u"Quartzline"), 0);
}

class Replay : public AttributionTest {
 protected:
  // The replay tests call this before they add the program the term names, so the entry finds no
  // owner and keeps the item in GLOB_FindAdd_NoHits.
  void Queue(TextView term, TextView item, TDataType kind = TDataType::dtAny) {
    FindApp_AddDataToAppIfExists_Entry(term, term, item, TPathType::ptFile, kind, u"pass", false, false);
  }
};

TEST_F(Replay, OnlyANormalScanReplays) {
  Queue(u"Quartzline", u"C:\\Data\\Quartzline\\a.log");
  TApp* app = AddApp(u"Quartzline");
  // The fast scan has to be tried first: once a normal replay has given the item to the program,
  // the negative check could no longer hold.
  GLOB_ScanMode = TScanMode::smFast;
  FindOther_Process_GLOB_FindAdd_NoHits();
  EXPECT_FALSE(app->HasData(u"C:\\Data\\Quartzline\\a.log", 0));
  GLOB_ScanMode = TScanMode::smNormal;
  FindOther_Process_GLOB_FindAdd_NoHits();
  EXPECT_TRUE(app->HasData(u"C:\\Data\\Quartzline\\a.log", 0));
  EXPECT_EQ(Queued(), 1u) << "the queue itself stays";
  EXPECT_TRUE(GLOB_LastNoHitData.empty());
}

TEST_F(Replay, SkippedRecords) {
  for (const TextView term : {u"ms-settings:quartzline", u".ms-quartzline", u".js"})
    Queue(term, u"C:\\Data\\Quartzline\\" + Text(term.substr(term.size() - 2)) + u".log");
  TApp* app = AddApp(u"Quartzline");
  // With these terms registered, "settings" and "js" would have an owner if the records were
  // replayed. A path count of zero therefore shows that the records were skipped, not that their
  // search failed.
  RegisterAppSearchTerm(app->AppID(), u"settings");
  RegisterAppSearchTerm(app->AppID(), u"js");
  FindOther_Process_GLOB_FindAdd_NoHits();
  EXPECT_EQ(app->GetPathCount(), 0);
}

TEST_F(Replay, AnItemAddedMeanwhileIsNotReplayed) {
  Queue(u"Quartzline", u"C:\\Data\\Quartzline\\a.log");
  TApp* owner = AddApp(u"Zephyrus");
  owner->AddData(u"C:\\Data\\Quartzline\\Sub\\", TPathType::ptDir, u"later pass", true);
  // Adding the Sub folder has entered its parent, in lower case, among the added parent paths. The
  // queued item is then set to that very parent, so the replay meets an item that is already
  // accounted for.
  ASSERT_TRUE(GLOB_AllAddedParentPaths->Exists(u"c:\\data\\quartzline\\"));
  (*GLOB_FindAdd_NoHits)[0].NewData = u"C:\\Data\\Quartzline\\";
  // This program bears the queued term as its name and would be the match if the item were
  // replayed.
  TApp* named = AddApp(u"Quartzline");
  FindOther_Process_GLOB_FindAdd_NoHits();
  EXPECT_FALSE(named->HasData(u"C:\\Data\\Quartzline\\", 0));
}

TEST_F(Replay, NameVariantsOfATermThatHoldsAKnownName) {
  // "QuartzlineToolsetup" has 19 characters and gets name variants; the second term has 34 and is
  // over the limit, though it also starts with the program's name.
  Queue(u"QuartzlineToolsetup", u"C:\\Data\\Q\\a.log");
  Queue(u"quartzlinetoolandaverylongnameofit", u"C:\\Data\\Q\\b.log");
  TApp* app = AddApp(u"QuartzlineTool");
  // Must follow AddApp and precede the replay, so that the search for known names can find the
  // program added after the items were queued.
  RebuildKnownAppNameSearches();
  FindOther_Process_GLOB_FindAdd_NoHits();
  EXPECT_TRUE(FastStartsText(u"FindApp_AddDataToAppIfExists_ByName-1: QuartzlineTool, ExistingData_Orig: QuartzlineToolsetup",
                             app->GetDataSource(u"C:\\Data\\Q\\a.log")))
      << TextToUtf8(app->GetDataSource(u"C:\\Data\\Q\\a.log"));
  EXPECT_FALSE(app->HasData(u"C:\\Data\\Q\\b.log", 0)) << "32 characters or more get no variants";
}

}  // namespace
