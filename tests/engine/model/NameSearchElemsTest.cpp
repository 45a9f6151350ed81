// The fuzzy name search elements of a program and the tests whether a text names it.
#include <gtest/gtest.h>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/finalisation/NameElemNormalizers.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "ModelFixture.h"

namespace {

class NameSearchElemsTest : public ModelTest {};
class NameTestsTest : public ModelTest {};

TEST_F(NameSearchElemsTest, CachedUntilTheStateChanges) {
  const auto app = MakeApp(u"Contoso Photo Studio");
  const TStringList first = app->GetFuzzyNameSearchElems(false);
  ASSERT_FALSE(first.Empty());
  EXPECT_EQ(app->GetFuzzyNameSearchElems(false).Strings(), first.Strings());
  EXPECT_EQ(app->GetFuzzyNameSearchElems(true).Strings(), app->FuzzyTerms().Strings());
  // A conflicting term anywhere in the scan changes the inputs; the cache alone never regenerates.
  const TApp::TFuzzyGenInputs before = app->GetFuzzyNameSearchElemsState();
  GLOB_FuzzyElemsBad->Add(u"somebody-elses-term");
  EXPECT_FALSE(app->FuzzyGenInputsAre(before));
  const TStringList cached = app->GetFuzzyNameSearchElems(true);
  EXPECT_EQ(cached.Strings(), app->FuzzyTerms().Strings());
}

TEST_F(NameSearchElemsTest, InputsFollowTheConflictCountTheNamesAndTheAnchorsLastElements) {
  const auto app = MakeApp(u"Contoso Writer");
  GLOB_FuzzyElemsBad->Clear();
  GLOB_FuzzyElemsBad->Add(u"a1");
  TApp::TFuzzyGenInputs state = app->GetFuzzyNameSearchElemsState();
  EXPECT_EQ(state.conflicts, 1);
  auto changes = [&](const char* what, bool expected) {
    EXPECT_EQ(!app->FuzzyGenInputsAre(state), expected) << what;
    state = app->GetFuzzyNameSearchElemsState();
    EXPECT_TRUE(app->FuzzyGenInputsAre(state)) << what;
  };
  GLOB_FuzzyElemsBad->Add(u"a2");
  changes("a conflict", true);
  app->SetMainAppDir(u"C:\\Program Files\\Contoso Writer", u"test", true);
  changes("a main folder", true);
  app->SetMainAppDir(u"D:\\Apps\\contoso writer", u"test", true);
  changes("the main folder elsewhere under the same name", false);
  app->SetPublisher(u"Contoso Ltd", u"test");
  changes("a publisher", true);
  EXPECT_FALSE(app->FuzzyGenInputsAre(TApp::TFuzzyGenInputs{})) << "inputs never taken";
}

// A Store id given after the elements were made changes no name or anchor:
// the elements must take it all the same, or a program's own Store keys go
// unrecognised depending on the order its setters ran in.
TEST_F(NameSearchElemsTest, AStoreIdGivenAfterTheElementsWereMadeIsAmongThemAtTheNextCall) {
  const auto app = MakeApp(u"Fabrikam Sketchpad Lite", u"Fabrikam Inc.");
  // The longer resource package's name comes first, as its folder is met first.
  app->SetAppxPackageName1(u"Fabrikam.SketchpadLite_1.2.0.0_neutral_split.scale-125_f4brk4m2n0t3s");
  constexpr TextView kFullName = u"fabrikam.sketchpadlite_1.2.0.0_x64__f4brk4m2n0t3s";
  ASSERT_LT(app->GetFuzzyNameSearchElems(false).IndexOf(kFullName), 0);
  app->SetAppxPackageName2(kFullName);
  EXPECT_GE(app->GetFuzzyNameSearchElems(false).IndexOf(kFullName), 0);
}

TEST_F(NameSearchElemsTest, NamesPublisherCombinationsAndTheirSpellings) {
  const auto app = MakeApp(u"Fabrikam Studio", u"Fabrikam Labs");
  const TStringList elems = app->GetFuzzyNameSearchElems(false);
  for (TextView e : {u"fabrikam studio", u"fabrikam-studio", u"fabrikamstudio", u"fabrikam_studio",
                        u"fabrikam labs fabrikam studio", u"fabrikamlabsfabrikamstudio"})
    EXPECT_GE(elems.IndexOf(e), 0) << ::testing::PrintToString(e);
  EXPECT_GE(GLOB_AllFuzzyElemsAndPubs->IndexOf(u"fabrikam studio"), 0);
  EXPECT_GE(GLOB_AllFuzzyElemsAndPubs->IndexOf(u"Fabrikam Labs"), 0);
}

// A program enters each of its terms into the known elements once; when that
// list is emptied under it, the next generation must enter them again.
TEST_F(NameSearchElemsTest, AGenerationAfterTheKnownElementsWereEmptiedEntersItsTermsAgain) {
  const auto app = MakeApp(u"Fabrikam Studio", u"Fabrikam Labs");
  ASSERT_GE(app->GetFuzzyNameSearchElems(false).IndexOf(u"fabrikam studio"), 0);
  ASSERT_GE(GLOB_AllFuzzyElemsAndPubs->IndexOf(u"fabrikam studio"), 0);
  GLOB_AllFuzzyElemsAndPubs->Clear();
  app->SetMainAppDir(u"C:\\Program Files\\Fabrikam Studio Suite", u"test", true);
  ASSERT_GE(app->GetFuzzyNameSearchElems(false).IndexOf(u"fabrikam studio"), 0);
  EXPECT_GE(GLOB_AllFuzzyElemsAndPubs->IndexOf(u"fabrikam studio"), 0);
  EXPECT_GE(GLOB_AllFuzzyElemsAndPubs->IndexOf(u"Fabrikam Labs"), 0);
}

TEST_F(NameSearchElemsTest, ACommonPublisherInFrontOfTheNameIsDropped) {
  const auto app = MakeApp(u"Adobe Contoso Studio", u"Adobe");
  const TStringList elems = app->GetFuzzyNameSearchElems(false);
  EXPECT_GE(elems.IndexOf(u"contoso studio"), 0);
  EXPECT_GE(elems.IndexOf(u"adobe contoso studio"), 0);
  // The publisher already stands in the name: it is not put in front again.
  EXPECT_LT(elems.IndexOf(u"adobe adobe contoso studio"), 0);
}

TEST_F(NameSearchElemsTest, MicrosoftProgramsHaveNone) {
  EXPECT_TRUE(MakeApp(u"Microsoft Contoso Studio")->GetFuzzyNameSearchElems(false).Empty());
}

TEST_F(NameSearchElemsTest, AnElementEndingInASuffixWordAlsoStandsWithoutIt) {
  const auto app = MakeApp(u"Contoso Studio Reader");
  const TStringList elems = app->GetFuzzyNameSearchElems(false);
  EXPECT_GE(elems.IndexOf(u"contoso studio reader"), 0);
  EXPECT_GE(elems.IndexOf(u"contoso studio"), 0);
}

TEST_F(NameTestsTest, HasNameThroughOwnNamesTermsAndWords) {
  const auto app = MakeApp(u"Contoso Photo Studio");
  EXPECT_TRUE(app->HasName(u"C:\\Program Files\\Contoso Photo Studio\\cps.exe"));  // own-name search
  EXPECT_TRUE(app->HasName(u"ContosoPhotoStudio"));
  EXPECT_TRUE(app->HasName(u"contoso_photo_studio"));
  EXPECT_TRUE(app->HasName(u"Contoso Photo Studio 2024!"));
  EXPECT_FALSE(app->HasName(u"Fabrikam Mail"));
  EXPECT_FALSE(app->HasName(u"Photo"));
}

TEST_F(NameTestsTest, AFiveCharacterNameInsideTheTextIsFoundByTheOwnNameSearch) {
  // The own-name search (first step) matches anywhere; the length rule of the
  // third step only widens it for names it would miss.
  const auto app = MakeApp(u"Zavax");
  ASSERT_EQ(app->NameNoVersion(), u"Zavax");
  EXPECT_TRUE(app->HasName(u"c:\\data\\myzavaxfiles\\"));
}

// The own-name search is set up again whenever the names are: a Store name
// given in between joins it then. The main folder climbs from "bin" to the
// folder named by the Store name only when the search finds that name.
TEST_F(NameTestsTest, TheOwnNameSearchTakesAStoreNameAtTheNextSetupOfTheNames) {
  const auto app = MakeApp(u"Contoso Writer");
  app->SetAppxPackageName1(u"Fabrikam.QuillPad_1.0.0.0_x64__f4brk4m2n0t3s");
  app->SetPublisher(u"Contoso Ltd", u"test");
  app->SetMainAppDir(u"C:\\Program Files\\Fabrikam.QuillPad_1.0.0.0_x64__f4brk4m2n0t3s\\bin\\", u"test", true);
  EXPECT_EQ(app->MainAppDir(), u"C:\\Program Files\\Fabrikam.QuillPad_1.0.0.0_x64__f4brk4m2n0t3s\\");
  EXPECT_TRUE(app->HasName(u"c:\\data\\contoso-writer\\"));
}

TEST_F(NameTestsTest, HasElemNeedsMoreThanTwoCharacters) {
  const auto app = MakeApp(u"Contoso Writer");
  EXPECT_TRUE(app->HasElem(u"  Contoso_Writer "));
  EXPECT_FALSE(app->HasElem(u"co"));
  EXPECT_FALSE(app->HasElem(u"writer"));
}

TEST_F(NameTestsTest, FuzzyMatchesOnTheShortForms) {
  const auto app = MakeApp(u"Acrobat Sync", u"Adobe");
  EXPECT_TRUE(app->HasNameFuzzyMatch(u"C:\\Users\\x\\AcrobatSync\\cache"));
  EXPECT_FALSE(app->HasNameFuzzyMatch(u"C:\\Users\\x\\Adobe\\cache"));
  EXPECT_TRUE(app->HasElemFuzzyMatch(u"C:\\Users\\x\\Adobe\\cache"));
  EXPECT_FALSE(app->HasElemFuzzyMatch(u"C:\\Users\\x\\Fabrikam\\cache"));
  EXPECT_TRUE(app->HasNameOrPubFuzzyMatch(u"hkey_current_user\\software\\adobe acrobat sync"));
  EXPECT_FALSE(app->HasNameOrPubFuzzyMatch(u"hkey_current_user\\software\\fabrikam"));
}

TEST_F(NameTestsTest, ExtendedElementsMatchAtWordBoundaries) {
  const auto app = MakeApp(u"Contoso Writer", u"Fabrikam Labs");
  const Text variants = u" fabrikam labs contoso writer ";
  const int32_t at = app->HasNameFuzzyMatchEx_Idx(variants);
  EXPECT_EQ(at, 1);
  // Start 1 searches from the start of the text; the search begins one before the start.
  // The registered program's elements hold its publisher and name together too.
  EXPECT_EQ(app->HasNameFuzzyMatchEx_Longest(variants, 1), Length(u" fabrikam labs contoso writer "));
  EXPECT_EQ(app->HasNameFuzzyMatchEx_Longest(u" fabrikam labs x ", 1), Length(u" fabrikam labs "));
  EXPECT_EQ(app->HasNameFuzzyMatchEx_Longest(variants, 16), Length(u" contoso writer "));
  EXPECT_EQ(app->HasNameFuzzyMatchEx_Longest(variants, 17), 0);
  EXPECT_EQ(app->HasNameFuzzyMatchEx_Idx(u" contosowriters "), 0);
}

TEST(NormalizeNameElemTest, SeparatorsBecomeBlanksWithOneOnEachSide) {
  const std::pair<Text, Text> cases[] = {
      {u"contoso-photo_studio", u" contoso photo studio "},
      {u"  Contoso.Writer\\ ", u" Contoso Writer "},
      {u"", u"  "},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(NormalizeNameElem(text), expected) << ::testing::PrintToString(text);
}

}  // namespace
