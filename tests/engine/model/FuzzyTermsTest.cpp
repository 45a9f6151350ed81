// Fuzzy terms of a program: how they are made from its names, filtered, and
// claimed across programs; and the short fuzzy forms chosen from them.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/fuzzy/FuzzyElemParts.h"
#include "engine/model/fuzzy/FuzzyTermFilter.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "ModelFixture.h"

namespace {

class FuzzyTermsTest : public ModelTest {
 protected:
  static bool HasTerm(const TApp& app, TextView term) { return app.FuzzyTerms().IndexOf(term) >= 0; }
  static void ExpectTerms(const TApp& app, std::initializer_list<Text> present, std::initializer_list<Text> absent) {
    for (const Text& term : present) EXPECT_TRUE(HasTerm(app, term)) << ::testing::PrintToString(term);
    for (const Text& term : absent) EXPECT_FALSE(HasTerm(app, term)) << ::testing::PrintToString(term);
  }
};

TEST_F(FuzzyTermsTest, NameWordsAndTheUnderscoreForm) {
  const auto app = MakeApp(u"Contoso Writer");
  ExpectTerms(*app, {u"contoso writer", u"contoso", u"contoso_writer"}, {});
  for (const Text& term : app->FuzzyTerms()) EXPECT_TRUE(IsAllLowerCase(term)) << ::testing::PrintToString(term);
}

TEST_F(FuzzyTermsTest, ADotDoesNotSplitWordsAndIsSpelledOut) {
  const auto app = MakeApp(u"Contoso.Writer");
  ExpectTerms(*app, {u"contoso.writer", u"contosodotwriter", u"contoso dot writer", u"contoso_writer"},
              {u"contoso", u"writer"});
  // The dot filter of the search elements keeps only forms that keep the dot or read as the name.
  const TStringList elems = app->GetFuzzyNameSearchElems(false);
  EXPECT_GE(elems.IndexOf(u"contoso_writer"), 0);
  EXPECT_LT(elems.IndexOf(u"contosowriter"), 0);
}

TEST_F(FuzzyTermsTest, AnUnclosedBracketIsCut) {
  const auto app = MakeApp(u"Contoso (Beta");
  ExpectTerms(*app, {u"contoso"}, {u"contoso (beta", u"contoso_(beta"});
}

TEST_F(FuzzyTermsTest, VersionsSentencesAndCutMarkers) {
  const auto tool = MakeApp(u"Contoso Suite - 1.2 Tool");
  // " -" after the 5th character cuts; a version term goes.
  ExpectTerms(*tool, {u"contoso suite"}, {u"1.2", u"1.2 tool"});
  const auto mail = MakeApp(u"Fabrikam Mail (mail@fabrikam.com)");
  ExpectTerms(*mail, {u"fabrikam mail"}, {u"fabrikam mail (mail@fabrikam.com)"});
}

// A term that joins words with a mark ("and/or", " and cont", "+_", "-(" and the like) goes; one
// that merely holds "and", "+" or "(" elsewhere stays.
TEST_F(FuzzyTermsTest, JoinedWordMarksDropTheTerm) {
  struct TCase {
    Text name;
    std::initializer_list<Text> present;
    std::initializer_list<Text> absent;
  };
  const TCase cases[] = {
      {u"Contoso Backup and/or Restore", {u"contoso"}, {u"contoso backup and/or restore"}},
      {u"Fabrikam Tools AND Controls", {u"fabrikam"}, {u"fabrikam tools and controls", u"fabrikam_tools_and_controls"}},
      {u"Contoso Sandbox Studio", {u"contoso sandbox studio", u"contoso_sandbox_studio"}, {}},
      {u"Fabrikam C++ Builder", {u"fabrikam c++ builder"}, {u"fabrikam_c++_builder"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.name));
    ExpectTerms(*MakeApp(c.name), c.present, c.absent);
  }
}

TEST_F(FuzzyTermsTest, PublisherAndItsReducedFormGiveTerms) {
  const auto app = MakeApp(u"Fabrikam Studio", u"Fabrikam Labs");
  ExpectTerms(*app, {u"fabrikam", u"fabrikam studio", u"fabrikam_labs"}, {});
}

TEST_F(FuzzyTermsTest, MicrosoftProgramsHaveNoTermsAndNoForms) {
  const auto app = MakeApp(u"Microsoft Contoso Add-in", u"Microsoft Corporation");
  EXPECT_TRUE(app->FuzzyTerms().Empty());
  EXPECT_TRUE(app->FuzzyAppName1().empty());
  EXPECT_TRUE(app->FuzzyAppPub1().empty());
  EXPECT_FALSE(app->HasElem(u"contoso"));
}

// Two programs that produce the same term, created in both orders: the first
// keeps it, the second does not get it, and the term is recorded as conflicting.
TEST_F(FuzzyTermsTest, TheFirstClaimantKeepsATermInEitherOrder) {
  for (const bool writerFirst : {true, false}) {
    SCOPED_TRACE(writerFirst ? "writer first" : "reader first");
    GLOB_AppList->clear();
    engine::EmptyForScanStart();
    std::shared_ptr<TApp> writer, reader;
    if (writerFirst) {
      writer = MakeApp(u"Contoso Writer");
      reader = MakeApp(u"Contoso Reader");
    } else {
      reader = MakeApp(u"Contoso Reader");
      writer = MakeApp(u"Contoso Writer");
    }
    TApp& first = writerFirst ? *writer : *reader;
    TApp& second = writerFirst ? *reader : *writer;
    EXPECT_TRUE(HasTerm(first, u"contoso"));
    EXPECT_FALSE(HasTerm(second, u"contoso"));
    EXPECT_TRUE(GLOB_FuzzyElemsBad->Exists(u"contoso"));
    Text owner;
    ASSERT_TRUE(GLOB_FuzzyElemsList->TryGetValue(u"contoso", owner));
    EXPECT_EQ(owner, first.AppID());
    // Their own terms stay theirs.
    EXPECT_TRUE(HasTerm(*writer, u"contoso writer"));
    EXPECT_TRUE(HasTerm(*reader, u"contoso reader"));
    // Regenerating the elements does not take the term over either.
    EXPECT_LT(second.GetFuzzyNameSearchElems(false).IndexOf(u"contoso"), 0);
    EXPECT_GE(first.GetFuzzyNameSearchElems(false).IndexOf(u"contoso"), 0);
  }
}

TEST_F(FuzzyTermsTest, TheConflictChangesTheStateOfEveryProgram) {
  const auto writer = MakeApp(u"Contoso Writer");
  const TApp::TFuzzyGenInputs before = writer->GetFuzzyNameSearchElemsState();
  MakeApp(u"Contoso Reader");
  EXPECT_FALSE(writer->FuzzyGenInputsAre(before));
}

struct PlusDotCase {
  Text name;
  std::vector<Text> input, kept;
};

TEST(FilterFuzzyTermsPlusDotTest, KeepsTheMarkOrTheNameItself) {
  const PlusDotCase cases[] = {
      {u"Contoso+", {u"contoso+", u"contosoplus", u"contoso", u"ab+"}, {u"contoso+", u"contosoplus"}},
      {u"Contoso.Writer",
       {u"contoso.writer", u"contosodotwriter", u"contoso_writer", u"Contoso-Writer", u"contoso", u"writer"},
       {u"contoso.writer", u"contoso_writer", u"contoso-writer", u"contosodotwriter"}},
      // Without either mark only short and invalid entries go, and case is folded.
      {u"", {u"  Contoso Writer ", u"ab"}, {u"contoso writer"}},
  };
  for (const PlusDotCase& c : cases) {
    TStringList list;
    for (const Text& entry : c.input) list.Add(entry);
    FilterFuzzyTermsPlusDot(list, c.name);
    TStringList expected;
    for (const Text& entry : c.kept) expected.Add(entry);
    expected.Sort();
    EXPECT_EQ(list.Strings(), expected.Strings()) << ::testing::PrintToString(c.name);
  }
}

struct SeedCase {
  Text seed, noVer;
  std::vector<Text> survivors;  // in list order
};

// A seed ending in a suffix word also gives its shortened form, which sorts
// before it; each form passes the plus-and-dot filter on its own.
TEST(FuzzySeedSurvivorsTest, TheSeedAndItsShortenedFormInListOrder) {
  const SeedCase cases[] = {
      {u"fabrikam draw reader", u"", {u"fabrikam draw", u"fabrikam draw reader"}},
      {u"contoso.writer trial", u"Contoso.Writer", {u"contoso.writer", u"contoso.writer trial"}},
      {u"contoso writer", u"", {u"contoso writer"}},
      {u"xy fabrikam reader", u"", {u"xy fabrikam", u"xy fabrikam reader"}},
      {u"contoso editor", u"Contoso+", {}},
  };
  for (const SeedCase& c : cases)
    EXPECT_EQ(FuzzySeedSurvivors(c.seed, c.noVer), c.survivors) << ::testing::PrintToString(c.seed);
}

TEST_F(FuzzyTermsTest, ShortFormsFromTheTerms) {
  // A common publisher and a name word: the publisher form and the name form.
  const auto app = MakeApp(u"Acrobat Sync", u"Adobe");
  EXPECT_EQ(app->FuzzyAppName1(), u"acrobat");
  EXPECT_EQ(app->FuzzyAppName2(), u"acrobatsync");
  EXPECT_EQ(app->FuzzyAppPub1(), u"adobe");
  // A program that may conflict with others takes its reduced names as they are.
  const auto firefox = MakeApp(u"Mozilla Firefox (x64 en-US)", u"Mozilla");
  ASSERT_TRUE(firefox->IsPotentialConflictApp());
  EXPECT_EQ(firefox->FuzzyAppName1(), u"mozilla firefox");
  EXPECT_EQ(firefox->FuzzyAppPub1(), u"mozilla");
}

}  // namespace
