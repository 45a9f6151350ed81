// Detection validation: which found items may belong to which program.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "../../foundation/TextCases.h"
#include "BoolCases.h"
#include "CalculatorPackageNames.h"
#include "EngineFixture.h"
#include "TestAppView.h"
#include "engine/knowledge/detection/BCPItemSplit.h"
#include "engine/knowledge/detection/BCPNamesTextMarks.h"
#include "engine/knowledge/detection/BCPReferenceNames.h"
#include "engine/knowledge/detection/BCPRules.h"
#include "engine/knowledge/detection/BCPTableHits.h"
#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/detection/BCPFormTraits.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

bool Holds(const std::vector<Text>& list, TextView text) {
  return std::any_of(list.begin(), list.end(), [&](const Text& t) { return t == text; });
}

std::vector<Text> NamesOf(std::initializer_list<Text> names, bool ms = false) {
  TBCPNameContext context;
  context.MS = ms;
  return BCP_ReferenceNames(std::vector<Text>(names), context);
}

class DetectionValidationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BCP_EnsureData();
  }
};

TEST_F(DetectionValidationTest, CheapAnswersBeforeTheRules) {
  const TestAppView contoso(u"Contoso Writer", u"Contoso");
  EXPECT_FALSE(BCP_IsValidDetectionForApp(u"ab", &contoso));
  EXPECT_FALSE(BCP_IsValidDetectionForApp(u"c:\\program files\\contoso writer", nullptr));
  const TestAppView unnamed(u"", u"Contoso");
  EXPECT_FALSE(BCP_IsValidDetectionForApp(u"c:\\program files\\contoso writer", &unnamed));
  EXPECT_TRUE(BCP_IsValidDetectionForApp(u"  contoso WRITER ", &contoso));
}

TEST_F(DetectionValidationTest, StoreModelIds) {
  TestAppView app(u"Contoso Notes", u"Contoso");
  app.FStrings[9] = u"Contoso.Notes";
  app.FStrings[10] = u"ContosoNotes";
  app.FModelId = u"Contoso.Notes_8wekyb3d8bbwe";
  EXPECT_TRUE(BCP_IsValidDetectionForApp(
      u"c:\\users\\x\\appdata\\local\\packages\\Contoso.Notes_8wekyb3d8bbwe\\localstate", &app));
  EXPECT_FALSE(BCP_IsValidDetectionForApp(
      u"c:\\users\\x\\appdata\\local\\packages\\Fabrikam.PhotoEditorPro_1a2b3c4d5e6f7\\localstate", &app));
}

// A program that can match no model id is not searched for one, unless it
// names two packages: a long id it does not name then still refuses the item.
TEST_F(DetectionValidationTest, ModelIdsAreLookedForOnlyWhereTheyDecide) {
  // The rules alone take it: only its id refuses it.
  const Text item = u"c:\\users\\x\\appdata\\local\\packages\\Contoso.Notes_1a2b3c4d5e6f7\\localstate";
  auto forApp = [&item](TextView secondPackage, bool mayMatch) {
    GLOB_BCP_VerdictCache->Clear();  // each verdict is worked out, not recalled
    TestAppView app(u"Contoso Notes", u"Contoso");
    app.FStrings[9] = u"Contoso.Notes";
    app.FStrings[10] = Text(secondPackage);
    app.FMayMatchModelId = mayMatch;
    return BCP_IsValidDetectionForApp(item, &app);
  };
  EXPECT_FALSE(forApp(u"ContosoNotes", true));
  EXPECT_FALSE(forApp(u"ContosoNotes", false));
  EXPECT_TRUE(forApp(u"", true));
  EXPECT_TRUE(forApp(u"", false));
}

// What is derived from a program alone is kept per program: a renamed program
// is judged by its new names, and an item's bitness marks still add their forms.
TEST_F(DetectionValidationTest, ProgramFormsFollowTheProgramsNames) {
  const Text item = u"c:\\program files\\contoso writer\\writer.exe";
  for (const bool inPlace : {true, false}) {
    TestAppView app(u"Contoso Writer", u"Contoso");
    app.FInPlace = inPlace;
    EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &app)) << inPlace;
    // Names alike in length and in their first, middle and last letters.
    TestAppView lookAlike(u"Forumcom Yacht", u"Flunieem");
    lookAlike.FInPlace = inPlace;
    EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &lookAlike)) << inPlace;
    app.FStrings[0] = app.FStrings[1] = u"Fabrikam Paint";
    app.FStrings[3] = app.FStrings[4] = u"Fabrikam";
    EXPECT_FALSE(BCP_IsValidDetectionForApp(item, &app)) << inPlace;
    app.FStrings[0] = app.FStrings[1] = u"Contoso Writer";
    app.FStrings[3] = app.FStrings[4] = u"Contoso";
    EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &app)) << inPlace;
  }

  TBCPNameContext context;
  context.Item = u"c:\\program files\\Contoso Writer (x64)\\";
  context.A = context.Item;
  EXPECT_TRUE(BCP_ReferenceNamesDependOnItem(context.A));
  EXPECT_FALSE(BCP_ReferenceNamesDependOnItem(u"c:\\program files (x86)\\contoso writer\\"));
  EXPECT_TRUE(Holds(BCP_ReferenceNames(std::vector<Text>{u"Contoso Writer"}, context), u"Contoso Writer (x64)"));
}

// What is derived from a program is held by its view's identity: a view whose
// strings are unchanged is not asked for them again; a view made in a dropped
// one's place, copied or assigned is judged by its own strings, even one that
// claims they never change.
TEST_F(DetectionValidationTest, ProgramsAreKnownByTheirViewsIdentity) {
  const Text item = u"c:\\program files\\contoso writer\\writer.exe";
  for (const bool inPlace : {true, false}) {
    TestAppView app(u"Contoso Writer", u"Contoso");
    app.FInPlace = inPlace;
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &app)) << inPlace;
    EXPECT_EQ(app.FAsked, 1) << inPlace;
  }

  auto fixedView = [](bool contoso) {
    TestAppView view(contoso ? u"Contoso Writer" : u"Fabrikam Paint", contoso ? u"Contoso" : u"Fabrikam");
    view.FFixed = true;
    return view;
  };
  for (const bool contoso : {true, false, true, false}) {
    const TestAppView view = fixedView(contoso);
    EXPECT_EQ(BCP_IsValidDetectionForApp(item, &view), contoso);
  }
  TestAppView contoso = fixedView(true);
  const TestAppView fabrikam = fixedView(false);
  EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &contoso));
  TestAppView copy(contoso);
  copy.FStrings = fabrikam.FStrings;
  EXPECT_FALSE(BCP_IsValidDetectionForApp(item, &copy));
  contoso = fabrikam;
  EXPECT_FALSE(BCP_IsValidDetectionForApp(item, &contoso));
}

// Forms held for a view are built anew with the tables, though its strings
// stay the same.
TEST_F(DetectionValidationTest, ProgramFormsFollowTheTables) {
  TestAppView app(u"Contoso Writer", u"Contoso");
  app.FFixed = true;
  const Text item = u"c:\\program files\\fabrikam paint\\paint.exe";
  EXPECT_FALSE(BCP_IsValidDetectionForApp(item, &app));
  engine::TBCPSourceLines lines = engine::BuiltinBCPSourceLines();
  lines.Synonyms.push_back(u"Contoso Writer=>Fabrikam Paint");
  engine::BuildBCPTables(lines);
  EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &app));
  BCP_InitData();
  EXPECT_FALSE(BCP_IsValidDetectionForApp(item, &app));
}

// A scan asks about one item for several programs in a row, so the item's
// split is kept; a name the item rules learn meanwhile still counts.
TEST_F(DetectionValidationTest, AnItemAskedAgainHearsWhatTheItemRulesLearnedSince) {
  TestAppView app(u"Contoso Writer", u"Contoso");
  app.FStrings[9] = u"Fabrikam.WriterCompanion";
  const Text item = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fabrikam\\Contoso Writer";
  EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &app));
  EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &app));
  EXPECT_FALSE(BCP_SplitItem(item).PKG);

  // Learned as a Store package, the item's part is judged against the
  // program's packages, which do not name it.
  GLOB_ItemAppNameCache->AddValue(u"contoso writer", u"2");
  EXPECT_TRUE(BCP_SplitItem(item).PKG);
  EXPECT_FALSE(BCP_IsValidDetectionForApp(item, &app));
  EXPECT_FALSE(BCP_IsValidDetectionForApp(item, &app));
  GLOB_ItemAppNameCache->Clear();
  EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &app));
}

// However precisely the kept split is dropped, a name learned under any tail
// of the item the split asked about counts, and a name the split taught and
// that was changed since is taught anew; other names change nothing.
TEST_F(DetectionValidationTest, AKeptSplitHearsEveryNameLearnedUnderTheTailsItAsked) {
  TestAppView app(u"Contoso Writer", u"Contoso");
  app.FStrings[9] = u"Fabrikam.WriterCompanion";
  const Text item = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fabrikam\\Contoso Writer";
  struct TCase {
    const char16_t* name;
    const char16_t* kind;
    bool valid;
  };
  for (const TCase& c : {TCase{u"fabrikam paint", u"2", true}, TCase{u"contoso writer", u"2", false},
                         TCase{u"FABRIKAM\\Contoso Writer", u"2", false}}) {
    GLOB_ItemAppNameCache->Clear();
    ASSERT_TRUE(BCP_IsValidDetectionForApp(item, &app));  // kept, having taught a name
    GLOB_ItemAppNameCache->AddValue(c.name, c.kind);
    EXPECT_EQ(BCP_IsValidDetectionForApp(item, &app), c.valid) << TextToUtf8(c.name);
  }

  // Asked again, the split teaches its name anew over one learned since.
  const Text file = u"c:\\program files\\contoso\\writer\\bin\\writer.exe";
  BCP_IsValidDetectionForApp(file, &app);
  Text kind;
  ASSERT_TRUE(GLOB_ItemAppNameCache->TryGetValue(u"contoso\\writer", kind));
  GLOB_ItemAppNameCache->AddValue(u"contoso\\writer", u"2");
  BCP_IsValidDetectionForApp(file, &app);
  ASSERT_TRUE(GLOB_ItemAppNameCache->TryGetValue(u"contoso\\writer", kind));
  EXPECT_EQ(kind, u"1");
  GLOB_ItemAppNameCache->Clear();
}

TEST_F(DetectionValidationTest, TheRingAnswersRepeats) {
  const Text names[] = {u"Contoso Writer", u"Contoso"};
  for (const Text item : {u"c:\\program files\\contoso\\writer\\bin\\writer.exe",
                          u"c:\\program files\\Contoso\\\u00C4PFEL Writer \u0130\\bin\\Writer.exe"}) {
    const bool first = BCP_IsValidDetection(item, names, u"Contoso");
    GLOB_BCP_LogText = u"untouched";
    EXPECT_EQ(BCP_IsValidDetection(item, names, u"Contoso"), first) << TextToUtf8(item);
    EXPECT_EQ(GLOB_BCP_LogText, u"untouched") << TextToUtf8(item);
  }
}

// Verdicts are kept by item and by the names ignoring case.
TEST_F(DetectionValidationTest, TheRingKnowsNamesIgnoringCase) {
  const Text item = u"c:\\program files\\fabrikam paint\\paint.exe";
  const Text names[] = {u"Contoso Writer"};
  const Text shouted[] = {u"CONTOSO WRITER"};
  const Text more[] = {u"Contoso Writer", u"Contoso"};
  EXPECT_FALSE(BCP_IsValidDetection(item, names, u"Contoso"));
  GLOB_BCP_LogText = u"untouched";
  EXPECT_FALSE(BCP_IsValidDetection(item, shouted, u"Contoso"));
  EXPECT_EQ(GLOB_BCP_LogText, u"untouched");
  EXPECT_FALSE(BCP_IsValidDetection(item, more, u"Contoso"));
  EXPECT_NE(GLOB_BCP_LogText, u"untouched");
}

// A scan's start forgets the names marks, while the ring keeps the verdicts
// given under them: a mark given again would hand one program's verdict to another.
TEST_F(DetectionValidationTest, TheRingNeverHandsAVerdictToOtherNamesAfterAScanStart) {
  const Text item = u"c:\\program files\\contoso writer\\writer.exe";
  const Text owner[] = {u"Contoso Writer"};
  const Text other[] = {u"Fabrikam Paint"};
  engine::EmptyForScanStart();  // each scan's first names alike
  ASSERT_TRUE(BCP_IsValidDetection(item, owner, u"Contoso"));
  engine::EmptyForScanStart();
  EXPECT_FALSE(BCP_IsValidDetection(item, other, u"Fabrikam"));
  EXPECT_TRUE(BCP_IsValidDetection(item, owner, u"Contoso"));
}

// An item holding ":" must not take the verdict of a shorter item whose
// program's names begin with the rest of it.
TEST_F(DetectionValidationTest, TheRingTellsTheItemFromTheNames) {
  const Text item = u"c:\\program files\\fabrikam paint\\paint.exe";
  const Text other[] = {u"Contoso Writer"};
  const Text owner[] = {u"Fabrikam Paint", u"Contoso Writer"};
  ASSERT_TRUE(BCP_IsValidDetection(item, owner, u"Fabrikam"));
  GLOB_BCP_VerdictCache->Clear();
  EXPECT_FALSE(BCP_IsValidDetection(item + u":Fabrikam Paint", other, u"Contoso"));
  EXPECT_TRUE(BCP_IsValidDetection(item, owner, u"Fabrikam"));
}

TEST_F(DetectionValidationTest, ReferenceNameVariants) {
  const std::vector<Text> asp = NamesOf({u"ASP.NET"});
  EXPECT_TRUE(Holds(asp, u"ASPNET"));
  EXPECT_TRUE(Holds(asp, u"ASPDotNET"));
  EXPECT_TRUE(Holds(NamesOf({u"Foo Professional"}), u"Foo Pro"));
  const std::vector<Text> x64 = NamesOf({u"Foo x64"});
  EXPECT_TRUE(Holds(x64, u"Foo 64"));
  EXPECT_TRUE(Holds(x64, u"Foo64"));
  const std::vector<Text> npp = NamesOf({u"Notepad++"});
  EXPECT_TRUE(Holds(npp, u"Notepadplusplus"));
  EXPECT_TRUE(Holds(npp, u"Notepad plus plus"));
  EXPECT_TRUE(Holds(NamesOf({u"The Foo"}), u"Foo"));
  const std::vector<Text> fork = NamesOf({u"FooX", u"FooX2"});
  EXPECT_TRUE(Holds(fork, u"FooX2"));
  EXPECT_FALSE(Holds(fork, u"FooX"));
  EXPECT_TRUE(Holds(NamesOf({u"Paint"}, true), u"Microsoft Paint"));
}

// Each unit that calls for a spelling is seen wherever it stands: in a short
// name, and in a long one up to its last unit.
TEST_F(DetectionValidationTest, SpellingVariantsOfEachUnit) {
  struct Case {
    Text name;
    Text variant;
  };
  const Case cases[] = {
      {u"A&B Tools", u"AB Tools"},
      {u"A&B Tools", u"A B Tools"},
      {u"Tool+ Suite", u"Toolplus Suite"},
      {u"Foo Bar", u"FooBar"},
      {u"Foo.Bar", u"Foo Bar"},
      {u"Foo.Bar", u"FooBar"},
      {u"Foo-Bar", u"Foo Bar"},
      {u"Contoso Writer Studio-X", u"Contoso Writer StudioX"},
      {u"Contoso Writer Studio.X", u"Contoso Writer Studio X"},
      {u"Contoso Writer Studio&X", u"Contoso Writer StudioX"},
      {u"Contoso Writer Suite+", u"Contoso Writer Suiteplus"},
      {u"Writer+", u"Writerplus"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Holds(NamesOf({c.name}), c.variant)) << TextToUtf8(c.name);
  EXPECT_FALSE(Holds(NamesOf({u"FooBar"}), u"Foo Bar"));
  TBCPNameContext portable;
  portable.Portable = true;
  EXPECT_TRUE(Holds(BCP_ReferenceNames(std::vector<Text>{u"Foo Bar"}, portable), u"Foo Bar portable"));
  EXPECT_TRUE(Holds(BCP_ReferenceNames(std::vector<Text>{u"FooBar"}, portable), u"FooBarportable"));
}

// The names come out in the list order, one spelling per name ignoring case:
// the one that came first, an item's bitness forms included.
TEST_F(DetectionValidationTest, ReferenceNamesInListOrderWithTheFirstSpelling) {
  auto expectListOrder = [](const std::vector<Text>& r) {
    ASSERT_FALSE(r.empty());
    for (size_t k = 1; k < r.size(); ++k)
      EXPECT_LT(CompareListText(r[k - 1], r[k], false), 0) << TextToUtf8(r[k - 1]) << " / " << TextToUtf8(r[k]);
  };
  expectListOrder(NamesOf({u"Contoso-Writer", u"contoso writer", u"Con'toso 2", u"Contoso! 10",
                           u"\u00C9dition \u00E9crite", u"Zeta9 Tool", u"ZETA-9 tool", u"A&B Tools", u"Tool+ Suite",
                           u"Writer.Net Pro"}));
  const std::vector<Text> hyphen = NamesOf({u"Contoso-Writer", u"contoso writer"});
  EXPECT_TRUE(Holds(hyphen, u"Contoso Writer"));
  EXPECT_FALSE(Holds(hyphen, u"contoso writer"));

  TBCPNameContext context;
  context.Item = u"c:\\program files\\CONTOSO WRITER (X64)\\bin";
  context.A = context.Item;
  const std::vector<Text> withForms =
      BCP_ReferenceNames(std::vector<Text>{u"Contoso Writer", u"Contoso Writer (x64)", u"Fabrikam Writer"}, context);
  expectListOrder(withForms);
  EXPECT_TRUE(Holds(withForms, u"Contoso Writer (x64)"));
  EXPECT_EQ(std::count_if(withForms.begin(), withForms.end(),
                          [](const Text& t) { return FastSameText(t, u"Contoso Writer (x64)"); }),
            1);
  // The first name's form comes before the second name itself.
  const std::vector<Text> later =
      BCP_ReferenceNames(std::vector<Text>{u"Contoso Writer", u"CONTOSO WRITER (x64)"}, context);
  EXPECT_TRUE(Holds(later, u"Contoso Writer (x64)"));
  EXPECT_FALSE(Holds(later, u"CONTOSO WRITER (x64)"));
  // Without bitness marks in the item, no form joins.
  context.Item = context.A = u"c:\\program files\\contoso writer\\bin";
  EXPECT_EQ(BCP_ReferenceNames(std::vector<Text>{u"Contoso Writer"}, context), NamesOf({u"Contoso Writer"}));
}

// Names built on those of the program's earlier names come out as built
// afresh, whatever changed at each place: a name added, dropped or replaced,
// one now taking or no longer taking another's spelling, names that are
// blanks only or end in blanks. The joined text is that of the names.
TEST_F(DetectionValidationTest, ReferenceNamesBuiltOnEarlierNamesAreTheSame) {
  struct Change {
    std::vector<Text> before, after;
  };
  const Change changes[] = {
      {{u"Contoso Writer", u"Contoso Writer 2", u"", u"Contoso"},
       {u"Contoso Writer", u"Contoso Writer 2", u"", u"Contoso", u"c:\\program files\\contoso writer"}},
      {{u"Contoso Writer", u"", u"contoso writer pro"}, {u"Fabrikam Paint", u"", u"contoso writer pro"}},
      {{u"", u"Contoso Writer"}, {u"CONTOSO WRITER", u"Contoso Writer"}},
      {{u"Contoso Writer", u"Tool+ Suite", u"A&B Tools"}, {u"Contoso Writer"}},
      {{u"...", u"Zeta"}, {u"  Zeta 9 ", u"...", u"Zeta"}},
      {{u"Contoso Writer"}, {u"..."}},
  };
  const Text item = u"c:\\program files\\contoso writer (x64)\\bin";
  TBCPNameContext context;
  context.PublisherEx = u"Contoso";
  for (const Change& c : changes) {
    const TBCPReferenceNames before(c.before, context);
    const TBCPReferenceNames built(c.after, context, &before, c.before);
    const TBCPReferenceNames fresh(c.after, context);
    const std::string first = TextToUtf8(c.after[0]);
    EXPECT_EQ(built.Names(), fresh.Names()) << first;
    EXPECT_EQ(built.ForItem(item, item), fresh.ForItem(item, item)) << first;
    Text joined;
    for (const TextView name : fresh.Names()) joined.append(name).append(u" ");
    EXPECT_EQ(built.JoinedLower(), FastTrimLowerCase(joined)) << first;
  }
}

// A name's variants follow the publishers and flags they were gathered with:
// the same name asked again under another context gets that context's forms.
TEST_F(DetectionValidationTest, ReferenceNamesFollowTheContextOfEachAsking) {
  struct Case {
    const char16_t* publisherEx;
    const char16_t* secondPublisher;
    bool ms;
    bool portable;
    const char16_t* held;
    const char16_t* absent;
  };
  const Case cases[] = {
      {u"Contoso", u"", false, false, u"Contoso Writer Pro", u"Fabrikam Writer Pro"},
      {u"Fabrikam", u"", false, false, u"Fabrikam Writer Pro", u"Contoso Writer Pro"},
      {u"Fabrikam", u"Northwind", false, false, u"Northwind Writer Pro", u"Contoso Writer Pro"},
      {u"Fabrikam", u"", true, false, u"Microsoft Writer Pro", u"Fabrikam Writer Pro"},
      {u"", u"", false, true, u"Writer Pro portable", u"Microsoft Writer Pro"},
      {u"", u"", false, false, u"WriterPro", u"Writer Pro portable"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      TBCPNameContext context;
      context.PublisherEx = c.publisherEx;
      context.SecondPublisher = c.secondPublisher;
      context.MS = c.ms;
      context.Portable = c.portable;
      const std::vector<Text> r = BCP_ReferenceNames(std::vector<Text>{u"Writer Pro"}, context);
      EXPECT_TRUE(Holds(r, c.held)) << TextToUtf8(c.held) << " round " << round;
      EXPECT_FALSE(Holds(r, c.absent)) << TextToUtf8(c.absent) << " round " << round;
    }
  }
}

TEST_F(DetectionValidationTest, BitnessMarks) {
  ExpectTextCases(BCP_RemoveBitnessMarks,
                  {{u"AppX64 Tool", u"App Tool"}, {u"Tool 64x", u"Tool "}, {u"xx64", u"x"}, {u"x86x64", u""}});
}

TEST_F(DetectionValidationTest, EditionsStayApart) {
  const TextView editor[] = {u"Editor"};
  EXPECT_FALSE(BCP_IsValidDetection_by_AppSuffix(u"editorplus", editor, u"editor"));
  EXPECT_FALSE(BCP_IsValidDetection_by_AppSuffix(u"editor+", editor, u"editor"));
  EXPECT_TRUE(BCP_IsValidDetection_by_AppSuffix(u"editor", editor, u"editor"));
  const TextView editorPlus[] = {u"Editor+", u"Editorplus"};
  EXPECT_TRUE(BCP_IsValidDetection_by_AppSuffix(u"editorplus", editorPlus, u"editor+ editorplus"));
  const TextView editorX[] = {u"EditorX"};
  EXPECT_TRUE(BCP_IsValidDetection_by_AppSuffix(u"editorx", editorX, u"editorx"));
  EXPECT_FALSE(BCP_IsValidDetection_by_AppSuffix(u"editorxc", editorX, u"editorx"));
  const TextView editorPP[] = {u"Editor++"};
  EXPECT_FALSE(BCP_IsValidDetection_by_AppSuffix(u"editor", editorPP, u"editor++"));
  EXPECT_TRUE(BCP_IsValidDetection_by_AppSuffix(u"editor++", editorPP, u"editor++"));
}

// A name filling a whole folder of B' settles the rule; else the first word of
// a name, stripped to letters, counts as the name when editions are weighed.
TEST_F(DetectionValidationTest, EditionsOfNamesFoundByFolderOrFirstWord) {
  const TextView editor[] = {u"Editor"};
  ExpectBoolCases([&](const Text& b) { return BCP_IsValidDetection_by_AppSuffix(b, editor, u"editor"); },
                  {{u"editorplus\\\\editor", true},
                   {u"editor\\\\editorplus", true},
                   {u"editorplus\\\\editors", false}});
  const TextView studio[] = {u"(Writer) Studio", u"Studio++"};
  ExpectBoolCases(
      [&](const Text& b) { return BCP_IsValidDetection_by_AppSuffix(b, studio, u"(writer) studio studio++"); },
      {{u"writer tools", false}, {u"writer plus", true}, {u"painter tools", true}});
  // No name marks an edition: only a whole name followed by another edition's mark refuses.
  const TextView writerStudio[] = {u"Writer Studio"};
  ExpectBoolCases([&](const Text& b) { return BCP_IsValidDetection_by_AppSuffix(b, writerStudio, u"writer studio"); },
                  {{u"writer plus", true}, {u"writer studioplus", false}, {u"writer studio tools", true}});
}

// A whole part between backslashes (or the ends) must be a name: of any
// length, holding a backslash itself, or longer than most.
TEST_F(DetectionValidationTest, NamesFillingAWholePartOfTheItem) {
  const Text longName = u"Editor" + Text(60, u'q');
  const TextView names[] = {u"Editor", u"Contoso\\Editor", longName};
  const Text s = u"editor contoso\\editor " + FastLowerCase(longName);
  ExpectBoolCases([&](const Text& b) { return BCP_IsValidDetection_by_AppSuffix(b, names, s); },
                  {{u"editorplus\\\\editor", true},
                   {u"editorplus\\\\EDITOR\\\\x", true},
                   {u"editorplus\\\\editors", false},
                   {u"editorplus\\\\xeditor", false},
                   {u"editorplus\\contoso\\editor", true},
                   {u"editorplus\\contoso\\editor\\x", true},
                   {u"editorplus\\\\" + longName, true},
                   {u"editorplus\\\\" + longName + u"\\\\plus", true},
                   {u"editorplus\\\\" + longName + u"q", false},
                   {u"editorplus\\\\" + longName.substr(1), false}});
}

// Another edition's mark after a whole name, in any case; a text without an
// "x", a "+", "net" or "plus" names no other edition.
TEST_F(DetectionValidationTest, OtherEditionMarksInAnyCase) {
  const TextView writerStudio[] = {u"Writer Studio"};
  ExpectBoolCases([&](const Text& b) { return BCP_IsValidDetection_by_AppSuffix(b, writerStudio, u"writer studio"); },
                  {{u"Writer StudioNET x", false},
                   {u"writer studioX", false},
                   {u"WRITER STUDIO PLUS", false},
                   {u"writer studio+", false},
                   {u"writer studio ne t x", true},
                   {u"writer studio plu s x", true},
                   {u"writer studio", true}});
  const TextView names[] = {u"Writer Studio", u"\u00C9diteur"};
  ExpectBoolCases(
      [&](const Text& b) { return BCP_IsValidDetection_by_AppSuffix(b, names, u"writer studio \u00E9diteur"); },
      {{u"\u00E9diteur", true}, {u"\u00C9DITEURX", false}, {u"\u00E9diteur+", false}});
}

// The rules keep what they found in an item's texts; a text changed in place
// is read anew.
TEST_F(DetectionValidationTest, RulesReadTheItemAsItIsNow) {
  const TextView r[] = {u"Contoso Writer"};
  Text b = u"microsoft edge";
  EXPECT_TRUE(BCP_IsAlreadyInvalidDetection(b, u"d:\\x", false, r, u"contoso writer"));
  b.replace(10, 4, u"edgy");
  EXPECT_FALSE(BCP_IsAlreadyInvalidDetection(b, u"d:\\x", false, r, u"contoso writer"));
  Text a = u"c:\\users\\x\\appdata\\local\\google\\chrome\\extensions\\abc";
  EXPECT_TRUE(BCP_IsAlreadyValidDetection(u"abc", a, false, r, u"contoso writer"));
  a.replace(a.find(u"chrome"), 6, u"chroma");
  a.replace(a.find(u"extensions"), 10, u"extensionz");
  EXPECT_FALSE(BCP_IsAlreadyValidDetection(u"abc", a, false, r, u"contoso writer"));
}

// Doubled backslashes part B as blanks, left to right, before B is compared
// with the names.
TEST_F(DetectionValidationTest, DoubledBackslashesPartTheItem) {
  const TextView r[] = {u"Contoso Writer"};
  ExpectBoolCases([&](const Text& b) { return BCP_IsAlreadyValidDetection(b, u"d:\\x", false, r, u"contoso writer"); },
                  {{u"Contoso\\\\Writer.exe", true},
                   {u" contoso\\\\writer ", true},
                   {u"Contoso\\\\\\Writer", false},
                   {u"contoso\\\\writer\\\\", true},
                   {u"\\contoso\\\\writer", false},
                   {u"Contoso\\Writer", false}});
  // The rules compare backslashes as they are: no other unit folds onto one.
  for (uint32_t u = 0; u < 0x10000; ++u) ASSERT_EQ(GLOB_LowerCaseTable[u] == u'\\', u == u'\\') << u;
}

// A folder named after the program places the item; empty parts between
// backslashes are not counted.
TEST_F(DetectionValidationTest, FoldersNamedAfterTheProgram) {
  const TextView r[] = {u"Writer"};
  ExpectBoolCases([&](const Text& a) { return BCP_IsAlreadyValidDetection(u"data", a, false, r, u"writer"); },
                  {{u"c:\\PortableApps\\Writer\\data", true},
                   {u"c:\\PortableApps\\\\WriterPortable", true},
                   {u"c:\\PortableApps\\Editor\\Writer", false},
                   {u"c:\\writer", true},
                   {u"c:\\\\writer\\", true},
                   {u"c:\\users\\x\\appdata\\local\\writer\\data", false},
                   {u"c:\\users\\x\\appdata\\local\\packages\\writer", false},
                   {u"c:writer", false}});
  const TextView two[] = {u"Writer", u"Writer Pro"};
  ExpectBoolCases(
      [&](const Text& a) { return BCP_IsAlreadyValidDetection(u"writer data", a, false, two, u"writer writer pro"); },
      {{u"c:\\users\\x\\appdata\\local\\packages\\writer", true},
       {u"c:\\users\\x\\appdata\\local\\writer", true},
       {u"c:\\users\\x\\appdata\\local\\editor", false},
       {u"c:\\program files\\writer pro\\bin", true},
       {u"hkey_local_machine\\software\\writer", true},
       {u"c:\\program files\\microsoft\\writer", false}});
}

TEST_F(DetectionValidationTest, KeepPassAndPaintFamilies) {
  bool decided = false;
  EXPECT_FALSE(BCP_IsValidDetection_by_SpecialK(u"keepass", u"keepassxc", decided));
  EXPECT_TRUE(decided);
  EXPECT_TRUE(BCP_IsValidDetection_by_SpecialK(u"keepassxc", u"keepassxc", decided));
  EXPECT_TRUE(BCP_IsValidDetection_by_SpecialK(u"contoso", u"contoso writer", decided));
  EXPECT_FALSE(decided);

  EXPECT_FALSE(BCP_IsValidDetection_by_SpecialP(u"paint 3d", u"paint", decided));
  EXPECT_TRUE(decided);
  EXPECT_TRUE(BCP_IsValidDetection_by_SpecialP(u"paint", u"paint", decided));
  EXPECT_TRUE(BCP_IsValidDetection_by_SpecialP(u"paint.net", u"paint.net paintdotnet paintnet", decided));
  EXPECT_FALSE(BCP_IsValidDetection_by_SpecialP(u"paint.net", u"microsoft paint mspaint", decided));
}

TEST_F(DetectionValidationTest, ItemSplitter) {
  EXPECT_EQ(BCP_SplitItem(u"D:\\Games\\Contoso").A, BCP_SplitItem(u"E:\\Games\\Contoso").A);
  const TBCPSplit host =
      BCP_SplitItem(u"HKEY_CURRENT_USER\\Software\\Google\\Chrome\\NativeMessagingHosts\\com.contoso.host");
  EXPECT_EQ(host.B, u"com.contoso.host");
  EXPECT_TRUE(BCP_SplitItem(u"HKEY_CURRENT_USER\\Software\\Google\\Chrome\\NativeMessagingHosts\\").B.empty());
  EXPECT_TRUE(BCP_SplitItem(u"C:\\Program Files\\Contoso\\Editor\\bin\\editor.exe")
                  .A.starts_with(u"c:\\program files\\contoso\\editor\\bin"));
}

// Each way the splitter cuts an item down: drives, profiles, value paths,
// package and browser-profile folders, Steam and Program Files, documents, and
// the name's backslashes doubled and setup words dropped.
TEST_F(DetectionValidationTest, ItemSplitterParts) {
  struct Case {
    Text item;
    Text a;
    Text b;
  };
  const Case cases[] = {
      {u"C:\\Users\\Jo\\OneDrive\\Contoso\\Editor\\", u"c:\\users\\x\\contoso\\editor\\", u"contoso\\\\editor"},
      {u"HKEY_CLASSES_ROOT\\CLSID\\{0A1B}\\InprocServer32 : D:\\Program Files\\Contoso\\Editor\\editor.dll",
       u"c:\\program files\\contoso\\editor\\editor.dll", u"contoso\\\\editor\\\\editor"},
      {u"E:\\Backup\\Program Files\\Contoso\\Editor\\editor.exe", u"c:\\program files\\contoso\\editor\\editor.exe",
       u"contoso\\\\editor\\\\editor"},
      {u"D:\\Old\\Users\\Jo\\AppData\\Roaming\\Contoso\\Editor\\x.ini",
       u"c:\\users\\jo\\appdata\\roaming\\contoso\\editor\\x.ini", u"contoso\\\\editor\\\\x.ini"},
      {u"E:\\Backup\\Program Files\\Users\\Jo\\Contoso\\x.ini", u"c:\\users\\jo\\contoso\\x.ini", u"contoso\\\\x.ini"},
      {u"X:\\Tools\\ : D:\\Program Files\\Contoso\\Editor\\editor.exe",
       u"c:\\program files\\contoso\\editor\\editor.exe",
       u"contoso\\\\editor\\\\editor"},
      {u"HKEY_CURRENT_USER\\Software\\Contoso\\ : C:\\Users\\Jo\\OneDrive\\Contoso\\Editor\\editor.exe",
       u"c:\\users\\jo\\onedrive\\contoso\\editor\\editor.exe", u"contoso\\\\editor\\\\editor"},
      {u"C:\\Users\\Jo\\AppData\\Local\\Mozilla\\NativeMessagingHosts\\com.contoso.host",
       u"c:\\users\\x\\appdata\\local\\mozilla\\nativemessaginghosts\\com.contoso.host", u"com.contoso.host"},
      {u"C:\\Program Files\\\u00C9DITIONS Contoso\\\u00C9diteur\\Bin\\\u00C9diteur.exe",
       u"c:\\program files\\\u00E9ditions contoso\\\u00E9diteur\\bin\\\u00E9diteur.exe",
       u"\u00E9ditions contoso\\\\\u00E9diteur"},
      {u"C:\\Users\\Jo\\AppData\\Roaming\\\u212Aontoso\\Editor\\x.ini",
       u"c:\\users\\x\\appdata\\local\\\u212Aontoso\\editor\\x.ini", u"\u212Aontoso\\\\editor\\\\x.ini"},
      {u"C:\\Program Files\\Contoso\\Editor", u"c:\\program files\\contoso\\editor", u"contoso\\\\editor"},
      {u"C:\\Program Files\\Common Files\\Contoso\\Editor\\editor.dll",
       u"c:\\program files\\common files\\contoso\\editor\\editor.dll", u"contoso\\\\editor\\\\editor"},
      {u"C:\\Program Files\\Contoso SHARED\\Editor\\Bin\\editor.exe",
       u"c:\\program files\\contoso shared\\editor\\bin\\editor.exe", u"contoso shared\\\\editor\\\\bin\\\\editor"},
      {u"C:\\Program Fileshared\\Contoso\\Editor\\editor.exe", u"c:\\program fileshared\\contoso\\editor\\editor.exe",
       u"contoso\\\\editor\\\\editor"},
      {u"C:\\Program Files\\Contoso\\Editor\\Common\\editor.exe", u"c:\\program files\\contoso\\editor\\common\\editor.exe",
       u"contoso\\\\editor"},
      {u"C:\\Program Files\\Contoso\\\u017Fhared\\Bin\\editor.exe", u"c:\\program files\\contoso\\\u017Fhared\\bin\\editor.exe",
       u"contoso\\\\\u017Fhared"},
      {u"C:\\Program Files\\WindowsApps\\Contoso.Editor_1.0_x64__abc\\Assets\\logo.png",
       u"c:\\program files\\windowsapps\\contoso.editor_1.0_x64__abc\\assets\\logo.png",
       u"contoso.editor_1.0_x64__abc"},
      {u"C:\\Users\\x\\AppData\\Local\\Contoso\\Browser\\User Data\\Default\\Cache",
       u"c:\\users\\x\\appdata\\local\\contoso\\browser\\user data\\default\\cache", u"contoso"},
      {u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Contoso Racer\\racer.exe",
       u"c:\\program files\\steam\\steamapps\\common\\contoso racer\\racer.exe",
       u"steam\\steamapps\\contoso racer\\racer"},
      {u"C:\\Program Files\\Contoso\\Contoso Editor\\uninstall.exe",
       u"c:\\program files\\contoso\\contoso editor\\uninstall.exe", u"contoso\\\\contoso editor"},
      {u"c:\\users\\x\\Contoso\\Contoso Editor 2\\Contoso\\setup.exe",
       u"c:\\users\\x\\contoso\\contoso editor 2\\contoso\\setup.exe", u"contoso\\\\contoso editor 2\\\\contoso"},
      {u"HKEY_CURRENT_USER\\Software\\Contoso Editor",
       u"hkey_local_machine\\software\\contoso editor",
       u"contoso editor"},
      {u"HKEY_CURRENT_USER\\Software\\Contoso Hkey_Current_UserHKEY_CURRENT_USER Editor",
       u"hkey_local_machine\\software\\contoso hkey_local_machinehkey_local_machine editor",
       u"contoso hkey_local_machinehkey_local_machine editor"},
      {u"H\u212AEY_CURRENT_USER\\Software\\Contoso Editor", u"h\u212Aey_current_user\\software\\contoso editor",
       u"contoso editor"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Contoso_Cube\\Editor_Current User",
       u"hkey_local_machine\\software\\contoso_cube\\editor_current user", u"contoso_cube\\\\editor_current user"},
      {u"HKEY_CLASSES_ROOT\\Contoso.Editor\\Shell : hkey_current_USER\\Contoso",
       u"hkey_classes_root\\contoso.editor\\shell : hkey_local_machine\\contoso", u"contoso"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Contoso\\UserData\\Products\\Editor",
       u"hkey_local_machine\\software\\contoso\\userdata\\products\\editor", u"contoso\\\\userdata\\\\products\\\\editor"},
      {u"C:\\Users\\x\\Start Menu\\Programs\\Old\\PROGRAM FILES\\Contoso\\Editor\\editor.exe",
       u"c:\\program files\\contoso\\editor\\editor.exe", u"contoso\\\\editor\\\\editor"},
      {u"\\\\Server\\Users\\Contoso\\Editor", u"c:\\users\\contoso\\editor", u"editor"},
      {u"C:\\Users\\x\\Contoso\\Acrobat.Chrome acrobat.CHROME\\x.ini",
       u"c:\\users\\x\\contoso\\acrobat.chrome acrobat.chrome\\x.ini", u"contoso\\\\acrobat acrobat\\\\x.ini"},
      {u"C:\\Users\\x\\Documents\\Contoso Projects\\notes.txt", u"c:\\users\\x\\documents\\contoso projects\\notes.txt",
       u"contoso projects\\"},
      {u"  C:\\Users\\x\\AppData\\Roaming\\Contoso Editor  \\", u"c:\\users\\x\\appdata\\local\\contoso editor\\",
       u"contoso editor"},
      {u"C:\\Program Files\\Backup\\Program Files\\Contoso\\Editor.exe",
       u"c:\\program files\\backup\\program files\\contoso\\editor.exe", u"contoso\\\\editor"},
      {u"C:\\Users\\Jo\\Backup\\Users\\Ann\\Contoso\\x.ini", u"c:\\users\\x\\backup\\users\\ann\\contoso\\x.ini",
       u"contoso\\\\x.ini"},
      {u"C:\\Users\\x\\MyDocuments\\Contoso Notes\\notes.txt", u"c:\\users\\x\\mydocuments\\contoso notes\\notes.txt",
       u"mydocuments\\\\contoso notes\\\\notes.txt"},
      {u"C:\\Users\\x\\Contoso\\Editor\\Editor.LNK", u"c:\\users\\x\\contoso\\editor\\editor.lnk",
       u"contoso\\\\editor\\\\editor"},
      {u"C:\\Users\\x\\Contoso\\Contoso Editor\\Editor.ini", u"c:\\users\\x\\contoso\\contoso editor\\editor.ini",
       u"contoso\\\\contoso editor\\\\editor.ini"},
  };
  for (const Case& c : cases) {
    const TBCPSplit split = BCP_SplitItem(c.item);
    EXPECT_EQ(split.A, c.a) << ::testing::PrintToString(c.item);
    EXPECT_EQ(split.B, c.b) << ::testing::PrintToString(c.item);
    EXPECT_FALSE(split.NoName || split.PKG) << ::testing::PrintToString(c.item);
  }
}

// A scan asks about an item's generic form right after the item itself: an
// item alike in all its split reads of it, its normal form and whether it ends
// with a backslash, is handed the other's split, and no other item is, however
// little it differs from one kept.
TEST_F(DetectionValidationTest, ItemsAlikeInWhatTheSplitReadsShareOneSplit) {
  const Text names[] = {u"Fabrikam Paint"};
  struct TAnswers {
    bool valid;
    Text log;  // a refusal names the item's part
    bool noName;
    bool operator==(const TAnswers&) const = default;
  };
  const auto answers = [&](const Text& item) {
    GLOB_BCP_VerdictCache->Clear();
    const bool valid = BCP_IsValidDetection(item, names, u"Fabrikam");
    return TAnswers{valid, GLOB_BCP_LogText, BCP_ItemHasNoAppName(item)};
  };
  const auto forgetSplits = [] {
    for (int k = 0; k < 16; ++k) BCP_ItemHasNoAppName(u"c:\\other\\item " + IntToStr(k));
  };
  struct TCase {
    Text first;
    Text then;
  };
  const TCase cases[] = {
      {u"C:\\Users\\Jo\\Documents\\Contoso\\", u"C:\\Users\\x\\Documents\\Contoso\\"},
      {u"C:\\Users\\x\\Documents\\Contoso\\\\", u"C:\\Users\\x\\Documents\\Contoso\\"},
      // The same normal form, one ending with a backslash: the parts differ.
      {u"C:\\Users\\x\\Documents\\Contoso\\", u"C:\\Users\\x\\Documents\\Contoso\\ "},
      {u"C:\\Users\\x\\Documents\\Contoso\\ ", u"C:\\Users\\x\\Documents\\Contoso\\"},
      {u"C:\\Users\\x\\Documents\\", u"C:\\Users\\x\\Documents\\ "},
      {u"HKEY_CURRENT_USER\\Software\\Contoso\\Writer", u"HKEY_LOCAL_MACHINE\\Software\\Contoso\\Writer"},
      {u"C:\\Users\\Jo\\AppData\\Roaming\\Contoso\\x.ini", u"c:\\users\\x\\appdata\\local\\contoso\\x.ini"},
      {u"D:\\Program Files\\Contoso\\Editor\\editor.exe", u"C:\\Program Files\\Contoso\\Editor\\editor.exe"},
      // Of one length, differing in one unit: in the middle, at the end, just
      // before the last four units, or in case alone.
      {u"c:\\program files\\contoso one\\abcd1234", u"c:\\program files\\contoso two\\abcd1234"},
      {u"c:\\program files\\contoso one\\abcd1234", u"c:\\program files\\contoso one\\abcd1235"},
      {u"c:\\program files\\contoso one\\abcd1234", u"c:\\program files\\contoso one\\abce1234"},
      {u"c:\\program files\\contoso one\\abcd1234", u"c:\\program files\\Contoso One\\abcd1234"},
  };
  for (const TCase& c : cases) {
    forgetSplits();
    const TAnswers fresh = answers(c.then);
    forgetSplits();
    answers(c.first);
    EXPECT_TRUE(answers(c.then) == fresh) << TextToUtf8(c.first) << " then " << TextToUtf8(c.then);
  }
}

// A split written over an earlier one's texts and flags answers as a fresh
// split does: a name, none, a package, a browser host, a document folder and a
// Steam game, each after every other.
TEST_F(DetectionValidationTest, ItemSplitterWritesOverAnEarlierSplit) {
  GLOB_ItemAppNameCache->AddValue(u"contoso writer", u"2");
  const Text items[] = {
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fabrikam\\Contoso Writer",
      u"C:\\Program Files\\Contoso\\Contoso Editor\\uninstall.exe",
      u"C:\\Program Files",
      u"C:\\Users\\x\\Documents\\Contoso Projects\\notes.txt",
      u"HKEY_CURRENT_USER\\Software\\Google\\Chrome\\NativeMessagingHosts\\com.contoso.host",
      u"C:\\Users\\x\\unins000.exe",
      u"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Contoso Racer\\racer.exe",
      u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fabrikam\\Contoso Writer",
  };
  bool package = false, nameless = false;
  TBCPSplit reused;
  for (int round = 0; round < 2; ++round) {
    for (const Text& item : items) {
      const TBCPSplit fresh = BCP_SplitItem(item);
      package |= fresh.PKG;
      nameless |= fresh.NoName;
      BCP_SplitItemInto(item, reused);
      EXPECT_EQ(reused.A, fresh.A) << TextToUtf8(item);
      EXPECT_EQ(reused.B, fresh.B) << TextToUtf8(item);
      EXPECT_EQ(reused.NoName, fresh.NoName) << TextToUtf8(item);
      EXPECT_EQ(reused.PKG, fresh.PKG) << TextToUtf8(item);
    }
  }
  EXPECT_TRUE(package && nameless);
  GLOB_ItemAppNameCache->Clear();
}

// The splitter folds eight units a step, the last step overlapping the one
// before: every length around the step, with a unit beyond ASCII in every
// place or none, folds as the table folds.
TEST_F(DetectionValidationTest, ItemSplitterFoldsEveryLengthAsTheTable) {
  for (size_t length = 3; length <= 19; ++length) {
    for (size_t odd = 0; odd <= length; ++odd) {
      Text item;
      for (size_t i = 0; i < length; ++i) item += static_cast<char16_t>(i == odd ? u'\u00C9' : u'A' + i % 26);
      EXPECT_EQ(BCP_SplitItem(item).A, FastLowerCase(item)) << TextToUtf8(item);
    }
  }
}

// The splitter folds an item of ASCII alone without the lower-case table, and
// asks the case-blind word sets about its folded words as they stand.
TEST(ItemSplitFoldTest, TheTableFoldsOnlyCapitalsAmongAsciiAndFoldsOnce) {
  for (char16_t c = 0; c < 0x80; ++c)
    EXPECT_EQ(FoldLower(c), c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c) << static_cast<int>(c);
  for (uint32_t c = 0; c <= 0xFFFF; ++c) {
    const char16_t once = FoldLower(static_cast<char16_t>(c));
    ASSERT_EQ(FoldLower(once), once) << c;
  }
}

// The one-pass survey answers as the plain tests, wherever in the eight-unit
// blocks a capital, a bracket or a unit beyond ASCII falls.
TEST(BCPFormTraitsTest, AnswersAsThePlainTests) {
  const char16_t marks[] = {u'(', u'A', u'Z', u'@', u'[', u'\u00C4', u'\u00E4', u'\u0130', u'\u03A3'};
  std::vector<Text> texts = {Text(), u"(", u"c:\\program files (x86)\\Contoso", u"(\u00C4\u00E4(A"};
  for (size_t length = 1; length <= 19; ++length) {
    for (size_t at = 0; at < length; ++at) {
      for (const char16_t mark : marks) {
        Text t(length, u'a');
        t[at] = mark;
        texts.push_back(t);
        t[length - 1 - (at / 2)] = mark == u'(' ? u'B' : u'(';
        texts.push_back(t);
      }
    }
  }
  for (const Text& t : texts) {
    const TBCPFormTraits survey = BCP_FormTraits(t);
    EXPECT_EQ(survey.lower, IsAllLowerCase(t)) << TextToUtf8(t);
    EXPECT_EQ(survey.bracket, t.find(u'(') != Text::npos) << TextToUtf8(t);
  }
}

TEST_F(DetectionValidationTest, PlacesKnownToBelongToNobody) {
  const TextView r[] = {u"Contoso Writer"};
  EXPECT_TRUE(BCP_IsAlreadyInvalidDetection(u"holiday", u"c:\\users\\x\\pictures\\holiday\\", false, r,
                                            u"contoso writer"));
  EXPECT_TRUE(BCP_IsAlreadyInvalidDetection(u"notes.txt", u"c:\\users\\x\\desktop\\notes.txt", false, r,
                                            u"contoso writer"));
  EXPECT_FALSE(BCP_IsAlreadyInvalidDetection(u"contoso writer", u"c:\\users\\x\\desktop\\contoso writer.lnk", false,
                                             r, u"contoso writer"));
  const TextView steam[] = {u"Steam"};
  EXPECT_TRUE(BCP_IsAlreadyInvalidDetection(u"steam app 1234", u"hkey_local_machine\\software\\x", false, steam,
                                            u"steam"));
  EXPECT_FALSE(BCP_IsAlreadyInvalidDetection(u"steam app 1234", u"hkey_local_machine\\software\\x", false, r,
                                             u"contoso writer"));
}

TEST_F(DetectionValidationTest, WindowsAndTempFolders) {
  const TextView r[] = {u"Contoso Writer"};
  bool decided = false;
  EXPECT_FALSE(BCP_IsValidDetection_by_SpecialW(u"oem1.inf", u"c:\\windows\\inf\\oem1.inf", r, u"contoso writer",
                                                false, decided));
  EXPECT_TRUE(decided);
  EXPECT_FALSE(BCP_IsValidDetection_by_SpecialT(u"setup123", u"c:\\users\\x\\appdata\\local\\temp\\setup123", r,
                                                u"contoso writer", decided));
  EXPECT_TRUE(decided);
  EXPECT_TRUE(BCP_IsValidDetection_by_SpecialT(u"contoso writer", u"c:\\temp\\contoso writer", r,
                                               u"contoso writer", decided));

  // A word of the item may be one of the names' words, or two neighbours joined.
  const TextView suite[] = {u"Contoso Writer Suite"};
  const struct {
    TextView b;
    bool owned;
  } cases[] = {{u"tmp\\WRITERSUITE\\x.log", true},     {u"tmp\\suite\\x.log", true},
               {u"tmp\\contosowriter2\\x.log", true}, {u"tmp\\contosowrite\\x.log", false},
               {u"tmp\\writersuit\\x.log", false}};
  for (const auto& c : cases) {
    const Text a = u"c:\\users\\x\\temp\\" + Text(c.b);
    EXPECT_EQ(BCP_IsValidDetection_by_SpecialT(c.b, a, suite, u"  contoso  writer suite ", decided), c.owned)
        << TextToUtf8(c.b);
  }
}

TEST_F(DetectionValidationTest, StorePackagesGoToTheirVendorClass) {
  bool skip = false;
  const TextView r[] = {u"Contoso Notes"};
  EXPECT_TRUE(BCP_IsValidDetection_by_SCD(u"contoso.notes", u"a", false, true, r, u"contoso notes", skip));
  EXPECT_FALSE(BCP_IsValidDetection_by_SCD(u"microsoft.windowscalculator", u"a", false, true, r, u"contoso notes",
                                           skip));
}

// A Store package's data goes with its vendor class: the program's own
// publisher and names decide whether it is a Microsoft program, never the item.
TEST_F(DetectionValidationTest, MicrosoftPackagesStayWithMicrosoftPrograms) {
  const Text item = Text(u"c:\\users\\x\\appdata\\local\\packages\\") + kCalculatorFamily + u"\\localstate";
  const TestAppView contoso(u"Contoso Calculator", u"Contoso");
  EXPECT_FALSE(BCP_IsValidDetectionForApp(item, &contoso));
  EXPECT_EQ(GLOB_BCP_LogText, u"MS ModelID for Non-MS App");
  const Text names[] = {u"Contoso Calculator", u"Contoso Calculator", u"", u"Contoso", u"Contoso"};
  EXPECT_FALSE(BCP_IsValidDetection(item, names, u"Contoso"));

  const TestAppView calculator(u"Windows Calculator", u"Microsoft Corporation");
  EXPECT_TRUE(BCP_IsValidDetectionForApp(item, &calculator));
}

// The gate an item passes before it joins a program: protected and shared
// places first, then the validation for that program.
bool MayBelongTo(TextView item, const TestAppView& app) {
  return !IsDangerousPath(item) && !IsCommonSharedDataPath(item) && BCP_IsValidDetectionForApp(item, &app);
}

TEST_F(DetectionValidationTest, RealWorldItems) {
  const TestAppView foo(u"Foo", u"Foo Software");
  const TestAppView fooPro(u"Foo Pro", u"Foo Software");
  const TestAppView notepad(u"Notepad", u"Microsoft Corporation");
  const TestAppView notepadpp(u"Notepad++", u"Notepad++ Team");
  const TestAppView vcredist(u"Microsoft Visual C++ 2015-2022 Redistributable (x64)", u"Microsoft Corporation");

  struct Case {
    Text item;
    const TestAppView* app;
    bool accepted;
  };
  const Case cases[] = {
      {u"c:\\windows", &foo, false},
      {u"c:\\windows\\system32\\msvcp140.dll", &vcredist, false},
      {u"c:\\windows\\system32", &vcredist, false},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall", &foo, false},
      {u"c:\\program files\\common files\\microsoft shared\\vc", &vcredist, false},
      {u"c:\\windows\\microsoft.net\\framework64\\v4.0.30319", &foo, false},
      {u"c:\\windows\\system32\\d3dx9_43.dll", &foo, false},
      {u"c:\\program files\\common files", &foo, false},
      {u"c:\\programdata\\package cache", &foo, false},
      {u"c:\\users\\anna\\appdata\\local\\temp", &foo, false},
      {u"\\\\fileserver\\share\\foo", &foo, false},
      {u"c:\\users\\anna\\appdata\\roaming\\foo\\settings.ini", &foo, true},
      {u"c:\\users\\anna\\appdata\\roaming\\foo pro\\settings.ini", &fooPro, true},
      {u"c:\\users\\anna\\appdata\\roaming\\notepad++\\config.xml", &notepad, false},
      {u"c:\\users\\anna\\appdata\\roaming\\notepad++\\config.xml", &notepadpp, true},
      {u"c:\\program files\\notepad++\\notepad++.exe", &notepadpp, true},
      {u"c:\\program files\\notepad++\\notepad++.exe", &notepad, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayBelongTo(c.item, *c.app), c.accepted)
        << ::testing::PrintToString(c.item) << " for " << ::testing::PrintToString(c.app->AppName()) << " "
        << ::testing::PrintToString(GLOB_BCP_LogText);
  }
}

TEST(BCPTablesTest, LinesIntoTables) {
  engine::TBCPSourceLines lines;
  lines.Combinations1 = {u"alpha beta|gamma=>x|y"};
  lines.ReservedTerms = {u"Word-Pad=>wordpad", u"wordpad=>other"};  // the second repeats a key
  lines.Synonyms = {u"A B|C=>D E"};
  lines.ProductElements = {u"Office=>Microsoft Office=>winword|excel"};
  engine::BuildBCPTables(lines);

  std::vector<Text> keys;
  for (const auto& entry : GLOB_BCP_RTCB_Rules1->Entries()) {
    keys.push_back(entry.first);
    EXPECT_EQ(*entry.second, (std::vector<Text>{u"x", u"y"}));
  }
  EXPECT_EQ(keys, (std::vector<Text>{u"alpha beta", u"alphabeta", u"gamma"}));

  keys.clear();
  for (const auto& entry : GLOB_BCP_RTRA_Rules->Entries()) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<Text>{u"word-pad", u"wordpad", u"word.pad"}));
  EXPECT_EQ(*GLOB_BCP_RTRA_Rules->Entries()[1].second, std::vector<Text>{u"wordpad"});

  Text value;
  for (const auto& [key, expected] : {std::pair<Text, Text>{u"A B", u"D E"}, {u"AB", u"D E"}, {u"C", u"D E"},
                                      {u"D E", u"C"}, {u"DE", u"C"}}) {
    ASSERT_TRUE(GLOB_BCP_AppSynonyms->TryGetValue(key, value)) << ::testing::PrintToString(key);
    EXPECT_EQ(value, expected);
  }
  ASSERT_EQ(GLOB_BCP_AppData->Entries().size(), 1u);
  EXPECT_EQ(GLOB_BCP_AppData->Entries()[0].first, u"office:0");
  EXPECT_NE(GLOB_BCP_ItemRemover, nullptr);
  EXPECT_NE(GLOB_BCP_SystemPathParts, nullptr);

  const TextView r[] = {u"Microsoft Office"};
  EXPECT_FALSE(BCP_IsValidDetection_by_ART(u"libreoffice", r));
  EXPECT_TRUE(BCP_IsValidDetection_by_ART(u"winword", r));
  BCP_InitData();  // back to the built-in tables for the other tests
}

// What the rules find in a program's names is kept per names text, and found
// again once the tables are built anew.
TEST(BCPTablesTest, NamesMarksFollowTheTables) {
  engine::TBCPSourceLines lines;
  lines.ReservedTerms = {u"quillwriter=>contoso"};
  engine::BuildBCPTables(lines);
  const Text s = u"contoso quillwriter";
  EXPECT_TRUE(BCP_NamesHaveReservedTerm(s));
  EXPECT_TRUE(BCP_NamesHaveReservedTerm(s));
  EXPECT_FALSE(BCP_NamesHaveReservedTerm(u"fabrikam paint"));
  lines.ReservedTerms = {u"inkpad=>fabrikam"};
  engine::BuildBCPTables(lines);
  EXPECT_FALSE(BCP_NamesHaveReservedTerm(s));
  EXPECT_TRUE(BCP_NamesHavePlusMarker(u"notepad plus"));
  EXPECT_FALSE(BCP_NamesHavePlusMarker(u"notepad x64"));  // a bitness mark, not an edition
  EXPECT_TRUE(BCP_NamesHaveSuffixException(u"fabrikam xnview"));
  BCP_InitData();  // back to the built-in tables for the other tests
}

// The common program words of an item and of the names: one program each, the
// same one; a word may span the item's part and the names joined.
// The one pass over a text answers as each table's own search would, for the
// built-in tables and for tables built afterwards.
TEST(BCPTablesTest, TableHitsAnswerAsTheSearches) {
  auto expectAsSearches = [](const std::vector<Text>& texts) {
    TFastStringSearch* searches[] = {GLOB_BCP_AppDataSearch, GLOB_BCP_RTRA_TermsSearch, GLOB_BCP_RTRM_Search,
                                     GLOB_BCP_RTCB_Search1,  GLOB_BCP_RTCB_Search2,     GLOB_BCP_RTCB_Search3};
    for (const Text& text : texts) {
      const TBCPTableHits hits(text);
      for (size_t k = 0; k < std::size(searches); ++k) {
        EXPECT_EQ(hits.Finds(static_cast<TBCPTableSearch>(k)), searches[k]->HasMatch(text))
            << ::testing::PrintToString(text) << " search " << k;
      }
    }
  };
  BCP_EnsureData();
  std::vector<Text> texts = {u"", u"x", u"c:\\program files\\contoso"};
  for (const TFastStringSearch* search : {GLOB_BCP_AppDataSearch, GLOB_BCP_RTRA_TermsSearch, GLOB_BCP_RTRM_Search,
                                          GLOB_BCP_RTCB_Search1, GLOB_BCP_RTCB_Search2, GLOB_BCP_RTCB_Search3}) {
    for (const Text& term : search->Patterns()) {
      texts.push_back(u"a\\" + FastUpperCase(term) + u"\\b");
      texts.push_back(term.substr(0, term.size() - 1));  // one unit short
    }
  }
  expectAsSearches(texts);

  engine::TBCPSourceLines lines;
  lines.Combinations1 = {u"alpha beta|gamma=>x|y"};
  lines.ReservedTerms = {u"quillwriter=>contoso"};
  engine::BuildBCPTables(lines);
  expectAsSearches({u"GAMMA", u"alphabeta", u"quillwriter", u"qu\u0130llwriter", u"c:\\program files\\contoso"});
  BCP_InitData();  // back to the built-in tables for the other tests
  expectAsSearches(texts);
}

TEST(BCPTablesTest, CommonProgramWords) {
  engine::TBCPSourceLines lines;
  lines.CommonApps1 = {u"quillwriter", u"inkpad", u"long paint studio"};
  engine::BuildBCPTables(lines);
  EXPECT_TRUE(BCP_IsValidDetection_by_CommonApps(u"quillwriter\\data", u"contoso quillwriter"));
  EXPECT_FALSE(BCP_IsValidDetection_by_CommonApps(u"inkpad\\data", u"contoso quillwriter"));
  EXPECT_FALSE(BCP_IsValidDetection_by_CommonApps(u"quillwriter inkpad", u"contoso quillwriter"));
  EXPECT_TRUE(BCP_IsValidDetection_by_CommonApps(u"contoso\\data", u"fabrikam inkpad"));

  const TextView studio[] = {u"Studio"};
  EXPECT_TRUE(BCP_IsAlreadyInvalidDetection(u"long paint", u"c:\\program files\\long paint\\", false, studio,
                                            u"studio"));
  EXPECT_FALSE(BCP_IsAlreadyInvalidDetection(u"long paint", u"c:\\program files\\long paint\\", false, studio,
                                             u"stud"));
  BCP_InitData();  // back to the built-in tables for the other tests
}

TEST(BCPTablesTest, BrowserNamesAsWholeWords) {
  BCP_EnsureData();
  const TextView helper[] = {u"Firefox Helper"};
  const TextView a = u"hkey_local_machine\\software\\contoso\\";
  EXPECT_TRUE(BCP_IsAlreadyInvalidDetection(u"contoso", a, false, helper, u"firefox helper"));
  EXPECT_FALSE(BCP_IsAlreadyInvalidDetection(u"contoso", a, false, helper, u"firefoxhelper"));
  EXPECT_FALSE(BCP_IsAlreadyInvalidDetection(u"mozilla\\contoso", a, false, helper, u"firefox helper"));
  EXPECT_TRUE(BCP_IsAlreadyInvalidDetection(u"contoso", a, false, helper, u"chrome helper"));
  EXPECT_FALSE(BCP_IsAlreadyInvalidDetection(u"google\\contoso", a, false, helper, u"chrome helper"));
}

}  // namespace
